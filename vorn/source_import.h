// vorn import: a world's source text (UTF-8) read into a world, with every
// fault of the source reported by line and column; and the command that
// writes the game file from it.
#pragma once

#include <string>
#include <string_view>
#include <utility>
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

// A reading stops after this many faults.
constexpr std::size_t kMostErrors = 50;

// The world a source describes, or its faults (all of them, in order of
// position); `world` and `lines` are meaningful only when `errors` is
// empty. `lines` holds the source line of every item of the world, for
// reports on it (vorn check's): an entry's own line for its fields that the
// source leaves out, 0 for an item of an entry the source does not write.
// `allowed` holds the rules of vorn check its comments allow, each with
// its line ("# vorn: permitir salida-fuera"). After kMostErrors faults
// the reading stops (`tooManyErrors`), and `errors` ends with a fault
// that says so.
struct SourceImport {
  db::World world;
  db::ItemLines lines;
  std::vector<SourceError> errors;
  std::vector<std::pair<int, std::string>> allowed;
  bool tooManyErrors = false;
};

// Reads a source. Locations and objects are numbered up to the kit's
// limits (db::kMaxLocations, db::kMaxObjects), as the game file's readers
// take them. Lines end in LF, CR LF or CR; a Ctrl-Z at the very end is the
// end-of-file mark of old editors and is left out.
// A fault that is a rule of vorn check (a phrase no typed line reaches,
// frase-imposible) is left out where `allowedRules` or a comment on its
// line allows the rule, as the check's finding is.
SourceImport importSource(std::string_view utf8, const std::vector<std::string>& allowedRules = {});

// The word of `known` closest to `word` by a slip of a letter or two (more
// for a long word), or "" when none is that close.
std::string closestWord(std::string_view word, const std::vector<std::string_view>& known);

// Whether the bytes of a file are a source rather than a game file: a game
// file starts with a number, a source with a word, a name or a comment.
bool looksLikeSource(std::string_view bytes);

// "FILE:LINE:COL: error: TEXT", the form of every fault on standard error.
std::string errorLine(std::string_view fileName, const SourceError& error);

// vorn import FILE NAME [--estricto] [--permitir REGLA]...: reads the
// source FILE and, when it has no fault, saves the game file NAME
// (atomically, as the editor's writer writes it); every fault and the
// findings of vorn check on the world go to standard error, at the
// source's lines. With --estricto an error of the check saves nothing.
// Returns 0 when written, 1 when the source has faults, the strict check
// finds an error or a file cannot be read or written, 2 for a wrong
// command line.
int runImport(const Args& args);

}  // namespace vorn
