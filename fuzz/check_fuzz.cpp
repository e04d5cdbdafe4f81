// Fuzz target: vorn's checker over any game file the reader takes, and over
// any source (with names or numbers) that vorn import reads, as vorn check
// tells them apart. Whatever the world holds (numbers out of every range,
// fractions, infinities, odd phrases and exit codes), the checker ends,
// and every finding stands on a line of the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "database/game_file.h"
#include "fuzz/fuzz_checks.h"
#include "vorn/check.h"
#include "vorn/map.h"
#include "vorn/source_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  db::World world;
  db::ItemLines lines;
  if (vorn::looksLikeSource(bytes)) {
    vorn::SourceImport imported = vorn::importSource(bytes);
    if (!imported.errors.empty()) return 0;
    world = std::move(imported.world);
    lines = std::move(imported.lines);
  } else if (!db::parseWorld(bytes, world, db::LoadMode::kEditor, &lines).ok) {
    return 0;
  }
  // Lines of the file, the last one counted even without a line end (a
  // source's lines end as a game file's do, or in a CR alone).
  int fileLines = 1;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')))
      ++fileLines;
  // A name with no title file and pictures that are not there: the
  // checker reads nothing but the world.
  for (const vorn::Finding& f : vorn::checkWorld(world, "fuzz-no-such-game", &lines)) {
    fuzz::require(f.line >= 1 && f.line <= fileLines, "a finding stands on a line of the file");
    fuzz::require(!f.text.empty(), "a finding says what is wrong");
  }
  std::string dot = vorn::worldDot(world);
  fuzz::require(dot.rfind("digraph mapa {\n", 0) == 0 && dot.size() >= 2 &&
                    dot.compare(dot.size() - 2, 2, "}\n") == 0,
                "the map is one graph");
  return 0;
}
