// Fuzz target: the world source's round trip. Whatever game file the
// reader takes, the source written from its world reads back without a
// fault into a world with the same game file, and writing the source of
// that world gives the same source again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "database/game_file.h"
#include "fuzz/fuzz_checks.h"
#include "vorn/source_export.h"
#include "vorn/source_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  db::World world;
  if (!db::parseWorld(bytes, world, db::LoadMode::kEditor).ok) return 0;
  const std::string canonical = db::worldFileText(world);
  const std::string source = vorn::exportSource(world);
  vorn::SourceImport back = vorn::importSource(source);
  fuzz::require(back.errors.empty(), "the source of a loaded world reads without a fault");
  fuzz::require(db::worldFileText(back.world) == canonical,
                "the source gives back the canonical game file");
  fuzz::require(vorn::exportSource(back.world) == source,
                "the source of the world read back is the same source");
  return 0;
}
