// vorn import: a world's source text (UTF-8) read into a world, with every
// fault of the source reported by line and column; and the command that
// writes the game file from it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "database/game_file.h"
#include "database/world.h"
#include "vorn/command_line.h"
#include "vorn/source_language.h"

namespace vorn {

// One fault of a source: where (line and column from 1, columns counted in
// characters) and what, in Spanish (CP850).
struct SourceError {
  int line = 0;
  int column = 0;
  std::string text;
};

// The world a source describes, or its faults (all of them, in order of
// position); `world` and `lines` are meaningful only when `errors` is
// empty. `lines` holds the source line of every item of the world, for
// reports on it (vorn check's): an entry's own line for its fields that the
// source leaves out, 0 for an item of an entry the source does not write.
struct SourceImport {
  db::World world;
  db::ItemLines lines;
  std::vector<SourceError> errors;
};

// Reads a source. Locations and objects are numbered up to the kit's
// limits (db::kMaxLocations, db::kMaxObjects), as the game file's readers
// take them.
SourceImport importSource(std::string_view utf8);

// "FILE:LINE:COL: error: TEXT", the form of every fault on standard error.
std::string errorLine(std::string_view fileName, const SourceError& error);

// vorn import FILE NAME: reads the source FILE and, when it has no fault,
// saves the game file NAME (atomically, as the editor's writer writes it)
// and prints the findings of vorn check on it. Returns 0 when written, 1
// when the source has faults or a file cannot be read or written, 2 for a
// wrong command line.
int runImport(const Args& args);

}  // namespace vorn
