// world_copy: the game file's load and save as a command, for bench/compare
// to time beside cp. "world_copy IN" loads IN as the player does; "world_copy
// IN OUT" loads IN and saves the world as OUT.
#include <cstdio>

#include "database/game_file.h"

namespace {

// Held as the player holds its world: in one record that lives to the end
// of the program and is never taken apart, so the time is the load's alone.
db::World& world = *new db::World;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: world_copy IN [OUT]\n");
    return 2;
  }
  db::FileResult result = db::loadWorld(argv[1], world, db::LoadMode::kPlayer);
  if (result.ok && argc == 3) result = db::saveWorld(argv[2], world);
  if (!result.ok) {
    std::fprintf(stderr, "world_copy: %s\n", result.reason.c_str());
    return 1;
  }
  return 0;
}
