// The world source's round trip as the fuzz targets require it: shared by
// the target that reads any game file and the one that reads any source.
#pragma once

#include <string>

#include "database/game_file.h"
#include "fuzz/fuzz_checks.h"
#include "vorn/source_export.h"
#include "vorn/source_import.h"

namespace fuzz {

// Stops the run unless the source written from `world` reads back without
// a fault into a world whose game file is `file`, writing that world's
// source gives the same source again, and the source written with names
// reads back into the same game file too.
inline void requireSourceRoundTrip(const db::World& world, const std::string& file) {
  const std::string source = vorn::exportSource(world);
  vorn::SourceImport back = vorn::importSource(source);
  require(back.errors.empty(), "the written source reads without a fault");
  require(db::worldFileText(back.world) == file, "the written source gives the same game file");
  require(vorn::exportSource(back.world) == source,
          "the source of the world read back is the same source");
  const std::string named = vorn::exportNamedSource(world);
  vorn::SourceImport namedBack = vorn::importSource(named);
  require(namedBack.errors.empty(), "the written source with names reads without a fault");
  require(db::worldFileText(namedBack.world) == file,
          "the written source with names gives the same game file");
}

}  // namespace fuzz
