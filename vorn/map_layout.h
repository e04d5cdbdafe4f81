// What `vorn map` draws, in whatever form: every location's cell on a grid
// laid out as its exits run (north up, east right, from location 1), and
// the paths between locations (exits, alternative exits with the commands
// that open them, moves of author commands). The DOT and the text map are
// both written from this one model.
#pragma once

#include <string>
#include <vector>

#include "database/world.h"

namespace vorn {

// A place on the map's grid: x grows to the east, y to the north.
struct MapCell {
  int x = 0, y = 0;
};

enum class PathKind { kExit, kAlternative, kCommand };

// One line of the map. An exit carries its direction's letter at the end
// it leaves from; a two-way passage (A n to B, B s to A) is one path with
// a letter at each end. A command move leaves from location 0 when the
// command works anywhere.
struct MapPath {
  int from = 0;
  int to = 0;
  int fromDirection = -1;  // kNorth..kWest, or -1
  int toDirection = -1;    // the exit back, for a two-way passage
  PathKind kind = PathKind::kExit;
  // CP850; lines separated by '\n'. The phrases of the commands (camal)
  // that open an alternative exit, or of the commands that make a move.
  std::string label;
};

struct WorldMap {
  int count = 0;            // locations 1..count
  std::vector<MapCell> at;  // by location number (entry 0 unused)
  std::vector<MapPath> paths;
  bool anywhere = false;  // some move starts "anywhere"
  MapCell anywhereAt;     // where that start stands
};

// The map of `world`. Locations no exit or command reaches from location 1
// are laid out in rows below the rest. Linear in locations and exits (but
// for a ring search around crowded cells).
WorldMap worldMap(const db::World& world);

// The letter of a direction ("n", "e", "s", "o").
const char* directionLetter(int direction);

}  // namespace vorn
