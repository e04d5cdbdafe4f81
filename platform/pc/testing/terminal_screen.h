// A terminal screen for tests: it plays the escape sequences the picture
// and text paths write (cursor moves, screen clears, colours, UTF-8
// characters) onto a grid of cells, so that two outputs can be compared by
// what a terminal would show rather than by their bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A colour as a terminal holds it: the default, a palette index (0..255,
// 8..15 the bright ones) or a 24-bit colour.
struct ScreenColour {
  enum class Kind { kDefault, kIndex, kRgb } kind = Kind::kDefault;
  uint32_t value = 0;  // the index or 0xRRGGBB
  bool operator==(const ScreenColour&) const = default;
};

// One cell: its character and colours.
struct ScreenCell {
  char32_t character = U' ';
  ScreenColour foreground, background;
  bool operator==(const ScreenCell&) const = default;
};

// The screen: rows x columns cells, row by row.
struct TerminalScreen {
  int columns = 0, rows = 0;
  std::vector<ScreenCell> cells;
  // A sequence the model does not know, or a malformed one; empty when
  // everything written was understood.
  std::string unknown;

  const ScreenCell& at(int row, int column) const {
    return cells[static_cast<size_t>(row) * static_cast<size_t>(columns) +
                 static_cast<size_t>(column)];
  }
};

// The screen after `output` is written to a blank terminal of that size
// (UTF-8). A cell written in inverse video holds its colours swapped, as
// it shows them. Characters past the right edge are dropped (the kit never
// writes there); a clear fills with the current background colour, as
// xterm does.
TerminalScreen playOnScreen(std::string_view output, int columns, int rows);

// Whether two cells look the same: the same character and colours, where a
// blank's foreground does not count (it shows none), a symbol in one
// colour on the same colour is a blank, and a half or quadrant block in
// two colours looks like its inverse symbol with the colours swapped.
bool looksTheSame(const ScreenCell& a, const ScreenCell& b);

// The first cell where two screens show a difference, as "row R column C:
// ..."; empty when every cell looksTheSame.
std::string firstDifference(const TerminalScreen& a, const TerminalScreen& b);

}  // namespace platform
