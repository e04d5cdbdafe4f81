// Fuzz target: the converter's 1.x reader (cnv::parseOldWorld). Whatever the
// bytes, it refuses them with a one-line reason and leaves the world alone,
// or gives a world whose every picture is "$" and whose 2.0 file the 2.0
// reader loads back to the same file, text for text and number for number.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "converter/old_world.h"
#include "database/game_file.h"
#include "fuzz/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  db::World world;
  world.message[2] = "untouched";
  const std::string before = db::worldFileText(world);
  cnv::OldReadResult result = cnv::parseOldWorld(bytes, world);
  if (!result.ok) {
    fuzz::require(fuzz::isOneLineReason(result.reason), "a refused 1.x file has a one-line reason");
    fuzz::require(db::worldFileText(world) == before, "a refused 1.x file leaves the world alone");
    return 0;
  }
  for (std::size_t i = 1; i < world.locations.size(); ++i)
    fuzz::require(world.locations[i].picture == "$", "a converted location has no picture");

  const std::string written = db::worldFileText(world);
  db::World reloaded;
  db::FileResult reread = db::parseWorld(written, reloaded, db::LoadMode::kEditor);
  fuzz::require(reread.ok, "the 2.0 file of a converted world loads");
  fuzz::require(db::worldFileText(reloaded) == written, "a converted world loads back unchanged");
  return 0;
}
