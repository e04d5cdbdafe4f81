// Fuzz target: the world source's round trip. Whatever game file the
// reader takes, the source written from its world reads back without a
// fault into a world with the same game file, and writing the source of
// that world gives the same source again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "database/game_file.h"
#include "fuzz/source_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  db::World world;
  if (!db::parseWorld(bytes, world, db::LoadMode::kEditor).ok) return 0;
  fuzz::requireSourceRoundTrip(world, db::worldFileText(world));
  return 0;
}
