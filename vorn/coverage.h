// vorn test --cobertura: what a set of walkthroughs reached of a game when
// their typed lines are played from the start with the player's own turn
// (player/order_step): the locations it stood at, the author commands its
// orders matched, the messages it printed, the objects it carried; and
// what none of them reached.
#pragma once

#include <string>
#include <vector>

#include "database/world.h"

namespace vorn {

// Starts counting for `world` (the game as the player loads it).
void startCoverage(const db::World& world);

// Plays the typed lines `orders` (CP850) from the start of the game and
// notes what they reached.
void coverOrders(const std::vector<std::string>& orders);

// The report (CP850 lines): each group of what was never reached, with
// each entry's number and first words, then the summary line.
std::vector<std::string> coverageReport();

}  // namespace vorn
