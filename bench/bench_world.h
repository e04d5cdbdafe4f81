// The worlds and scripts the benchmarks and bench/compare time: one large
// finished world (10,000 locations, or as many as the kit allows, all 51
// command slots stored, 50 objects) and a scripted game over it that never
// ends or restarts.
#pragma once

#include <string>
#include <vector>

#include "database/world.h"

namespace bench {

constexpr int kBigLocations = 10000;
constexpr int kBigObjects = 50;

// The large world, built the same way on every call (no randomness):
// descriptions of 60 to 200 characters with Spanish letters, exits among
// locations 1..98 (no end or fatal location), pictures named on the
// locations above 98, objects spread over locations 1..98, carry limit 5,
// 40 messages, and all 51 phrases with their action tables (predefined
// actions in the low slots, microlanguage programs of up to 15 lines
// above; the commands the scripted game types most lie in the highest
// slots, so matching walks nearly the whole table). nextCommandSlot is 51,
// so the game file stores all 51 slots. `locations` (99..kMaxLocations)
// sets how many locations it has.
db::World bigWorld(int locations = kBigLocations);

// The command lines of the scripted game, in the order typed: movements,
// author commands, take, drop, inventory, lines that match nothing. None
// waits for a key; playing them from location 1 never reaches an end or a
// fatal location.
const std::vector<std::string>& gameLines();

// `turns` command lines of the scripted game (gameLines repeated), each
// ended by LF.
std::string gameScript(int turns);

}  // namespace bench
