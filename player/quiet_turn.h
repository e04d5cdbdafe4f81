// Running the player's work without a screen, for timing: a world put in
// place as the player's load would leave it, and single command lines
// carried out with their console output thrown away.
#pragma once

#include <string_view>

#include "database/world.h"

namespace player {

// Makes `world` the world being played as a fresh load does (here 1, exits
// of location 1 loaded, nothing carried, values 0) without any output.
void startQuietGame(const db::World& world);

// Carries out one typed line as a whole turn does (the split and
// normalisation, then the movement or the author command) with console
// output discarded. Actions that wait for a key (lobj, a fatal location)
// read the keyboard; at the end of input the program ends.
void playLineQuietly(std::string_view line);

// matchAndRunCommand alone on an already prepared verb and rest, output
// discarded.
void matchQuietly(std::string_view verb, std::string_view rest);

}  // namespace player
