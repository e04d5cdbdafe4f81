// The 2.0 game file: its writer and its reader, and the item reader that
// the 1.x converter shares.
//
// Layout (CR LF line ends): the header line of six numbers in 14-column
// zones; 51 phrases; 40 messages; 4 lines per location; 2 per object; 60
// action numbers per command slot 1..nextCommandSlot. Nothing follows.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>
#include <string_view>

#include "database/world.h"

namespace db {

// Outcome of loading or saving: ok, or a one-line Spanish reason (CP850)
// naming what is wrong and where ("el fichero termina antes de tiempo en
// los mensajes", ...). `unfinished` is set by the player's load when the
// header's finished number is 0.
struct FileResult {
  bool ok = true;
  bool unfinished = false;
  std::string reason;
};

// The largest game file the kit reads: the largest world the counts allow
// (kMaxLocations locations, kMaxObjects objects, every command slot), with
// every line at its longest (255 characters and CR LF), and room to spare.
// A larger file is refused before it is read.
constexpr std::size_t kLargestGameFile =
    (1 + kCommandSlots + kMessages + 4 * static_cast<std::size_t>(kMaxLocations) + 2 * kMaxObjects +
     4 * kActionLines * kCommandSlots) *
        257 +
    (1u << 20);

enum class LoadMode {
  kEditor,  // work in progress loads whatever `finished` holds
  kPlayer,  // stops after the header when `finished` is 0
};

// Where each item of a game file stands: the 1-based line on which it
// begins, for tools that report on a world by the lines of its file. Lines
// are counted as a text editor shows them (each LF, and a CR not followed
// by LF, ends one), so CR LF LF counts two. 0 for an item not read.
struct ItemLines {
  std::array<int, 6> header{};
  std::array<int, kCommandSlots + 1> phrase{};
  std::array<int, kMessages + 1> message{};
  std::vector<std::array<int, 4>> location;  // [0..locationCount]: the 4 fields
  std::vector<std::array<int, 2>> object;    // [0..objectCount]: name, place
  // [slot][line][0..3]: opcode, operand1, operand2, operand3.
  std::array<std::array<std::array<int, 4>, kActionLines + 1>, kCommandSlots + 1> action{};
};

// Reads the game file named by the DOS name `name` into `out`. On failure
// `out` is left as it was. Counts that are negative, not whole, above the
// kit's limits (kMaxLocations, kMaxObjects) or larger than the file could
// hold are refused before anything is allocated; so is a file larger than
// kLargestGameFile.
// With `lines`, the line of every item read is recorded there.
FileResult loadWorld(std::string_view name, World& out, LoadMode mode, ItemLines* lines = nullptr);

// loadWorld that also hands back the file's bytes as read (the player
// keeps a digest of them to recognise its saved games).
FileResult loadWorld(std::string_view name, World& out, LoadMode mode, std::string& bytes);

// Parses game file bytes (as read from disk) into `out`; loadWorld's core.
// `nextCommandSlot` must be a whole number 1..51; `locationCount` and
// `objectCount` whole, 0 or more, and no more than the rest of the file can
// hold (4 line ends per location, 2 per object). Slots above
// `nextCommandSlot` read as all zeros; text after the last action number is
// ignored. In player mode a `finished` of 0 stops the load after the header
// with `unfinished` set (and ok false).
FileResult parseWorld(std::string_view bytes, World& out, LoadMode mode,
                      ItemLines* lines = nullptr);

// Writes the world atomically to the file named by `name`: an existing file
// is replaced only when the whole new file is on disk.
FileResult saveWorld(std::string_view name, const World& world);

// The title file's name for a game name: the game's name as the file
// system takes it (trailing blanks dropped, as DOS kept none) followed by
// ".tlt".
std::string titleFileName(std::string_view gameName);

// The exact bytes saveWorld writes.
std::string worldFileText(const World& world);

// The header line as written (without its CR LF): six numbers in 14-column
// print zones.
std::string headerLine(const World& world);

// Sequential reader of game-file items over the bytes of a file. A Ctrl-Z
// (26) counts as the end of the file.
//
// Line ends: a CR and all the LFs after it are one line end; an LF on its
// own is one line end too (files edited on Linux), so CR LF LF is one line
// end but LF LF is two. A text item or line longer than 255 characters
// keeps its first 255 and the rest of that item or line is skipped.
struct ItemReader {
  std::string_view bytes;
  std::size_t pos = 0;

  // The end of the file has been reached (position past the data or at a
  // Ctrl-Z).
  bool atEnd() const;
  // Number item: skip blanks, tabs and line ends; take up to blank, tab,
  // comma, CR or LF, convert (sign, digits, fraction, exponent); then skip
  // blanks and tabs and consume one comma or one line end. False at the end
  // of the file or when the item is not wholly a number ("12abc", an empty
  // item before a comma); then `pos` stands at the item (or the end), so
  // atEnd() tells the two failures apart.
  bool readNumber(Number& out);
  // Text item: skip blanks; a value opened by a double quote runs to the
  // next double quote (or, when none closes it, to the end of its line),
  // otherwise up to comma, CR or LF (trailing blanks kept); then as for
  // numbers. At most 255 characters. False at the end.
  bool readText(std::string& out);
  // Whole line: everything up to CR (or LF), at most 255 characters; the
  // line end is consumed. False only when the end is met before any
  // character.
  bool readLine(std::string& out);
};

}  // namespace db
