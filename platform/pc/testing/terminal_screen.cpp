// The escape sequences a terminal plays, as far as the kit writes them
// (see terminal_screen.h).
#include "platform/pc/testing/terminal_screen.h"

#include <algorithm>
#include <cctype>

#include "platform/cp850_table.h"

namespace platform {

namespace {

// Plays terminal output onto a grid of cells and compares two such grids by appearance.
// playOnScreen walks the bytes and hands CSI sequences to Player::control and characters to
// Player::put; the position, colours and inverse flag kept in Player carry over from one step to
// the next. The first thing it cannot interpret ends the playing and is stored in `unknown`, with
// the cells as they stood by then, so a caller should look at `unknown` before trusting a
// comparison. firstDifference then goes through both grids with looksTheSame, which first reduces
// each cell with plain.
struct Player {
  TerminalScreen screen;
  int row = 0, column = 0;
  ScreenColour foreground, background;
  bool inverse = false;

  void put(char32_t c) {
    // The column stops at screen.columns, one past the last cell, so there is no wrap: further
    // characters are dropped until a cursor move or carriage return.
    if (row < 0 || row >= screen.rows || column < 0 || column >= screen.columns) return;
    ScreenCell& cell = screen.cells[static_cast<size_t>(row) * screen.columns + column];
    // Inverse is resolved when the cell is written, so a later change of rendition leaves cells
    // already on the screen alone.
    cell = inverse ? ScreenCell{c, background, foreground} : ScreenCell{c, foreground, background};
    ++column;
  }

  void clear() {
    // Only the cells change; the cursor stays where it was, and a writer that wants the top left
    // corner must also move it there.
    for (ScreenCell& cell : screen.cells) cell = {U' ', {}, inverse ? foreground : background};
  }

  // The numbers of one CSI sequence; an empty one counts as 0.
  static std::vector<int> numbers(std::string_view list) {
    std::vector<int> out;
    // The <= lets an empty list run once and yield one 0, so the result is never empty and control
    // may read p[0]. "5;" gives 5 and 0.
    for (size_t p = 0; p <= list.size();) {
      size_t semi = std::min(list.find(';', p), list.size());
      int n = 0;
      for (size_t i = p; i < semi; ++i) n = n * 10 + (list[i] - '0');
      out.push_back(n);
      p = semi + 1;
    }
    return out;
  }

  // An extended colour at params[i] (38 or 48): 5;N or 2;R;G;B.
  bool extended(const std::vector<int>& p, size_t& i, ScreenColour& colour) {
    // On success i is left on the last number used, and the caller's ++i steps past it: for
    // 38;5;208 it goes from 0 to 2 and the colour is index 208.
    if (i + 2 < p.size() && p[i + 1] == 5) {
      colour = {ScreenColour::Kind::kIndex, static_cast<uint32_t>(p[i + 2])};
      i += 2;
      return true;
    }
    if (i + 4 < p.size() && p[i + 1] == 2) {
      // Red is in the top byte: 255, 128, 0 becomes 0xFF8000.
      colour = {ScreenColour::Kind::kRgb,
                static_cast<uint32_t>((p[i + 2] << 16) | (p[i + 3] << 8) | p[i + 4])};
      i += 4;
      return true;
    }
    return false;
  }

  bool graphicRendition(const std::vector<int>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
      int n = p[i];
      auto index = [](int v) { return ScreenColour{ScreenColour::Kind::kIndex, uint32_t(v)}; };
      if (n == 0) {
        foreground = background = {};
        inverse = false;
      } else if (n == 7 || n == 27) {
        inverse = n == 7;
      } else if (n >= 30 && n <= 37) {
        foreground = index(n - 30);
      } else if (n >= 40 && n <= 47) {
        background = index(n - 40);
      } else if (n >= 90 && n <= 97) {
        // The bright range continues the index after the eight normal colours: 91 gives 91 - 90 +
        // 8 = 9, while 31 gives 1.
        foreground = index(n - 90 + 8);
      } else if (n >= 100 && n <= 107) {
        background = index(n - 100 + 8);
      } else if (n == 39) {
        foreground = {};
      } else if (n == 49) {
        background = {};
      } else if (n == 38 || n == 48) {
        if (!extended(p, i, n == 38 ? foreground : background)) return false;
      } else {
        // Other attributes, bold (1) among them, count as unknown. Numbers before this one have
        // already taken effect.
        return false;
      }
    }
    return true;
  }

  // One CSI sequence: its private mark, numbers and final byte.
  bool control(std::string_view list, char final) {
    bool priv = !list.empty() && list[0] == '?';
    if (priv) return final == 'h' || final == 'l';  // modes: nothing shown
    std::vector<int> p = numbers(list);
    switch (final) {
      case 'H':
      case 'f':
        // Positions count from 1 on the wire and from 0 here; a missing number or 0 means 1. "5H"
        // gives row 4, column 0.
        row = std::max(1, p[0]) - 1;
        column = std::max(1, p.size() > 1 ? p[1] : 1) - 1;
        return true;
      case 'J':
        // Only the clear of the whole screen is modelled; a bare "J" reads as 0 and is refused.
        if (p[0] != 2) return false;
        clear();
        return true;
      case 'm':
        return graphicRendition(p);
      default:
        return false;
    }
  }
};

}  // namespace

TerminalScreen playOnScreen(std::string_view out, int columns, int rows) {
  Player player;
  player.screen.columns = columns;
  player.screen.rows = rows;
  player.screen.cells.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), {});
  for (size_t i = 0; i < out.size();) {
    if (out[i] == '\x1b') {
      if (i + 1 >= out.size() || out[i + 1] != '[') {
        player.screen.unknown = std::string(out.substr(i, 8));
        return player.screen;
      }
      size_t end = i + 2;
      // The cast is needed because isdigit is undefined for negative values, which bytes from 80h
      // up have where char is signed.
      while (end < out.size() && (std::isdigit(static_cast<unsigned char>(out[end])) ||
                                  out[end] == ';' || out[end] == '?'))
        ++end;
      // The end test must come first: a sequence cut off by the end of the output has no final
      // byte to pass on.
      if (end >= out.size() || !player.control(out.substr(i + 2, end - i - 2), out[end])) {
        player.screen.unknown = std::string(out.substr(i, std::min(end + 1, out.size()) - i));
        return player.screen;
      }
      i = end + 1;
      continue;
    }
    if (out[i] == '\r') {
      player.column = 0;
      ++i;
      continue;
    }
    if (out[i] == '\n') {
      // Moves down only and keeps the column; a new line from the left edge needs a carriage
      // return too.
      ++player.row;
      ++i;
      continue;
    }
    Utf8Step step = decodeUtf8(out.substr(i));
    // Control characters are valid UTF-8, so they need their own test; only carriage return, line
    // feed and escape were dealt with above.
    if (step.kind != Utf8Step::kChar || step.character < 0x20) {
      player.screen.unknown = std::string(out.substr(i, 4));
      return player.screen;
    }
    player.put(step.character);
    i += step.length;
  }
  return player.screen;
}

// The block symbol that shows the same cell with its colours swapped, or
// 0 (listed here on their own: the model must not borrow the writer's).
char32_t swappedSymbol(char32_t c) {
  // The two symbols of a pair fill opposite parts of the cell, such as the upper half 2580h and
  // the lower half 2584h.
  static constexpr char32_t kPairs[][2] = {{0x2580, 0x2584}, {0x258C, 0x2590}, {0x2598, 0x259F},
                                           {0x259D, 0x2599}, {0x2596, 0x259C}, {0x2597, 0x259B},
                                           {0x259A, 0x259E}};
  for (const auto& pair : kPairs) {
    if (c == pair[0]) return pair[1];
    if (c == pair[1]) return pair[0];
  }
  return 0;
}

// A cell as a blank where its two colours are the same: it then shows one
// colour whatever its symbol.
ScreenCell plain(ScreenCell cell) {
  if (cell.character != U' ' && cell.foreground == cell.background) cell.character = U' ';
  // Has to follow the line above, so that a symbol just turned into a blank loses its foreground
  // as well.
  if (cell.character == U' ') cell.foreground = {};
  return cell;
}

bool looksTheSame(const ScreenCell& a, const ScreenCell& b) {
  ScreenCell x = plain(a), y = plain(b);
  if (x == y) return true;
  char32_t swapped = swappedSymbol(x.character);
  // The 0 test keeps a symbol without a partner from matching a cell whose character is 0. Upper
  // half red on blue equals lower half blue on red.
  return swapped != 0 && swapped == y.character && x.foreground == y.background &&
         x.background == y.foreground;
}

std::string firstDifference(const TerminalScreen& a, const TerminalScreen& b) {
  // Equal sizes let the loops below use one row and column for both grids; at() checks no bounds.
  if (a.columns != b.columns || a.rows != b.rows) return "different sizes";
  auto describe = [](const ScreenColour& c) {
    switch (c.kind) {
      case ScreenColour::Kind::kDefault:
        return std::string("default");
      case ScreenColour::Kind::kIndex:
        return "index " + std::to_string(c.value);
      case ScreenColour::Kind::kRgb:
        return "rgb " + std::to_string(c.value >> 16) + "," + std::to_string((c.value >> 8) & 255) +
               "," + std::to_string(c.value & 255);
    }
    return std::string();
  };
  for (int r = 0; r < a.rows; ++r)
    for (int c = 0; c < a.columns; ++c) {
      const ScreenCell& x = a.at(r, c);
      const ScreenCell& y = b.at(r, c);
      if (looksTheSame(x, y)) continue;
      return "row " + std::to_string(r) + " column " + std::to_string(c) + ": U+" +
             std::to_string(static_cast<uint32_t>(x.character)) + " " + describe(x.foreground) +
             " on " + describe(x.background) + " against U+" +
             std::to_string(static_cast<uint32_t>(y.character)) + " " + describe(y.foreground) +
             " on " + describe(y.background);
    }
  return "";
}

}  // namespace platform
