// vorn map --texto: the map drawn with characters on the grid the DOT map
// uses (map_layout.h): each location a box with its number and first
// words, exits between neighbouring boxes as lines with their letters at
// the ends they leave from, alternative exits dotted; exits the grid
// cannot draw straight, and the moves of author commands, listed below
// with the phrases that open or make them.
#pragma once

#include <string>
#include <vector>

#include "database/world.h"

namespace vorn {

// Which characters draw the boxes and lines.
enum class MapGlyphs {
  kBoxDrawing,  // the box-drawing characters of CP850
  kAscii,       // + - | . for a character set without them
};

// The text map of `world` as CP850 lines (trailing blanks removed).
std::vector<std::string> textMap(const db::World& world, MapGlyphs glyphs);

// Whether the user's character set (standard output's) shows the
// box-drawing characters textMap uses.
bool outputHasBoxDrawing();

}  // namespace vorn
