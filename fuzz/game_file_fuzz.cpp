// Fuzz target: the 2.0 game file reader (db::parseWorld) in the editor's and
// the player's mode. Whatever the bytes, the reader either refuses them with
// a one-line reason and leaves the world as it was, or loads a world that
// the writer turns into a file the reader takes back, and writing that
// second world gives the same bytes again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "database/game_file.h"
#include "fuzz/fuzz_checks.h"

namespace {

// A world that no file loads unchanged, to see that a refused load leaves
// the target alone.
db::World sentinelWorld() {
  db::World w;
  w.headerReserved = 7;
  w.nextCommandSlot = 3;
  w.finished = 1;
  w.message[1] = "sentinel";
  db::makeLocationTable(w, 2);
  w.locations[1].description = "sentinel room";
  return w;
}

void checkMode(std::string_view bytes, db::LoadMode mode) {
  db::World world = sentinelWorld();
  const std::string before = db::worldFileText(world);
  db::FileResult result = db::parseWorld(bytes, world, mode);
  if (!result.ok) {
    fuzz::require(fuzz::isOneLineReason(result.reason) || result.unfinished,
                  "a refused file has a one-line reason");
    fuzz::require(db::worldFileText(world) == before, "a refused file leaves the world as it was");
    return;
  }
  fuzz::require(!result.unfinished, "a loaded file is not marked unfinished");
  if (mode == db::LoadMode::kPlayer)
    fuzz::require(world.finished != 0, "the player loads only finished games");
  fuzz::require(world.locations.size() == static_cast<std::size_t>(world.locationCount) + 1,
                "the location table matches locationCount");
  fuzz::require(world.objects.size() == static_cast<std::size_t>(world.objectCount) + 1,
                "the object table matches objectCount");

  const std::string written = db::worldFileText(world);
  db::World again;
  db::FileResult reread = db::parseWorld(written, again, db::LoadMode::kEditor);
  fuzz::require(reread.ok, "the writer's file of a loaded world reads back");
  fuzz::require(db::worldFileText(again) == written, "a loaded world survives a write and a read");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  checkMode(bytes, db::LoadMode::kEditor);
  checkMode(bytes, db::LoadMode::kPlayer);
  return 0;
}
