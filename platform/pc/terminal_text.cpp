// Text cells to terminal escape sequences (see terminal_text.h).
#include "platform/pc/terminal_text.h"

#include <algorithm>

#include "platform/cp850.h"

namespace platform {

namespace {


// PC colour number (IRGB) to the terminal's ANSI colour number (BGR order).
const int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void appendNumber(std::string& out, int n) { out += std::to_string(n); }

void appendAttribute(std::string& out, uint8_t attr, bool blink, bool colour) {
  int fg = attr & 0x0F;
  int bg = (attr >> 4) & (blink ? 0x07 : 0x0F);
  bool blinking = blink && (attr & 0x80);
  out += "\x1b[0";
  if (colour) {
    out += ';';
    appendNumber(out, (fg & 8 ? 90 : 30) + kAnsiOfPc[fg & 7]);
    out += ';';
    appendNumber(out, (bg & 8 ? 100 : 40) + kAnsiOfPc[bg & 7]);
  } else {
    // Black and white: light backgrounds are reverse video, bright
    // foregrounds bold, as a monochrome monitor showed them.
    if (fg & 8) out += ";1";
    if ((bg & 7) == 7 || bg >= 8) out += ";7";
    if ((fg & 7) == 0 && (bg & 7) == 0 && !(fg & 8)) out += ";8";
  }
  if (blinking) out += ";5";
  out += 'm';
}

}  // namespace

const char* cp850Glyph(uint8_t byte) {
  static const std::string* glyphs = [] {
    static std::string table[256];
    for (int b = 0; b < 256; ++b) {
      // The soft hyphen takes no cell on a terminal; the PC showed a dash.
      char32_t c = b == 0xF0 ? U'-' : cp850ToUnicode(static_cast<unsigned char>(b));
      appendUtf8(c, table[b]);
    }
    return table;
  }();
  return glyphs[byte].c_str();
}

std::string textScreenSequence(const TextView& v, const std::string glyph[256]) {
  std::string out;
  out.reserve(static_cast<size_t>(v.rows) * v.columns * 4 + 64);
  out += "\x1b[?25l";
  int rows = std::min(v.rows, v.terminalRows);
  int cols = std::min(v.columns, v.terminalColumns);
  for (int y = 0; y < rows; ++y) {
    out += "\x1b[";
    appendNumber(out, y + 1);
    out += ";1H";
    int last = -1;
    for (int x = 0; x < cols; ++x) {
      const uint8_t* c = v.cells + (y * v.columns + x) * 2;
      uint16_t word = static_cast<uint16_t>(c[0] | (c[1] << 8));
      if (x == v.pointerColumn && y == v.pointerRow)
        word = static_cast<uint16_t>((word & v.screenMask) ^ v.cursorMask);
      uint8_t ch = static_cast<uint8_t>(word & 0xFF), attr = static_cast<uint8_t>(word >> 8);
      if (attr != last) {
        appendAttribute(out, attr, v.blink, v.colour);
        last = attr;
      }
      out += glyph[ch];
    }
    if (cols < v.terminalColumns) out += "\x1b[0m\x1b[K";
  }
  out += "\x1b[0m";
  if (rows < v.terminalRows) {
    out += "\x1b[";
    appendNumber(out, rows + 1);
    out += ";1H\x1b[J";
  }
  if (v.cursorVisible && v.cursorRow < rows && v.cursorColumn < cols) {
    out += "\x1b[";
    appendNumber(out, v.cursorRow + 1);
    out += ';';
    appendNumber(out, v.cursorColumn + 1);
    out += "H\x1b[?25h";
  }
  return out;
}

}  // namespace platform
