// Text cells to terminal escape sequences (see terminal_text.h).
#include "platform/pc/terminal_text.h"

#include <algorithm>

#include "platform/cp850.h"
#include "platform/platform_internal.h"

namespace platform {

namespace {

// Turns a grid of PC text cells into one string of escape sequences. textScreenSequence walks the
// cells row by row, asks appendAttribute for a new sequence where the attribute changes, and takes
// each glyph from a table that must be filled beforehand; glyphsForCharset fills one from
// cp850Glyph. Both steps ask hiddenInBlackAndWhite, so attribute and glyph agree on which cells
// show nothing. The one state kept between calls is cp850Glyph's table, built on first use.
void appendNumber(std::string& out, int n) { out += std::to_string(n); }

// Whether a cell in the black-and-white form shows nothing (black on black).
bool hiddenInBlackAndWhite(uint8_t attr, bool blink) {
  int fg = attr & 0x0F;
  int bg = (attr >> 4) & (blink ? 0x07 : 0x0F);
  return (fg & 7) == 0 && (bg & 7) == 0 && !(fg & 8);
}

void appendAttribute(std::string& out, uint8_t attr, bool blink, bool colour,
                     const TerminalAbilities& t) {
  int fg = attr & 0x0F;
  int bg = (attr >> 4) & (blink ? 0x07 : 0x0F);
  bool blinking = blink && (attr & 0x80);
  // The leading 0 resets everything, so a sequence never depends on the one before it and bold,
  // blink or reverse cannot leak into the next cell.
  out += "\x1b[0";
  if (colour && t.colours == ColourDepth::kEight) {
    // The eight ANSI colours: intensity by bold where the terminal has it.
    if ((fg & 8) && t.bold) out += ";1";
    out += ';';
    appendNumber(out, 30 + kAnsiOfPc[fg & 7]);
    out += ';';
    appendNumber(out, 40 + kAnsiOfPc[bg & 7]);
  } else if (colour) {
    out += ';';
    // Attribute 1Eh gives fg 14 and bg 1: 90 + 3 = 93 and 40 + 4 = 44.
    appendNumber(out, (fg & 8 ? 90 : 30) + kAnsiOfPc[fg & 7]);
    out += ';';
    appendNumber(out, (bg & 8 ? 100 : 40) + kAnsiOfPc[bg & 7]);
  } else {
    // Black and white: light backgrounds are reverse video, bright
    // foregrounds bold, as a monochrome monitor showed them.
    if ((fg & 8) && t.bold) out += ";1";
    // A bg of 8 or more occurs only with blink off, as the mask above drops bit 7 otherwise.
    if (((bg & 7) == 7 || bg >= 8) && t.reverse) out += ";7";
    if (hiddenInBlackAndWhite(attr, blink) && t.invisible) out += ";8";
  }
  if (blinking && t.blink) out += ";5";
  out += 'm';
}

}  // namespace

const char* cp850Glyph(uint8_t byte) {
  static const std::string* glyphs = [] {
    // Static, so the pointers handed out stay valid after the initialiser returns.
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

namespace {

// What a set without a CP850 line-drawing or block character shows for it:
// the ASCII a printer would have used.
char asciiStandIn(uint8_t b) {
  switch (b) {
    case 0xB3:
    case 0xBA:
      return '|';
    case 0xC4:
      return '-';
    case 0xCD:
      return '=';
    case 0xB4:
    case 0xB9:
    case 0xBB:
    case 0xBC:
    case 0xBF:
    case 0xC0:
    case 0xC1:
    case 0xC2:
    case 0xC3:
    case 0xC5:
    case 0xC8:
    case 0xC9:
    case 0xCA:
    case 0xCB:
    case 0xCC:
    case 0xCE:
    case 0xD9:
    case 0xDA:
      return '+';
    case 0xB0:
    case 0xB1:
    case 0xB2:
    case 0xDB:
    case 0xDC:
    case 0xDF:
      return '#';
    default:
      return '?';
  }
}

bool printableBytes(const std::string& bytes) {
  // An empty conversion counts as a failure, since a cell without a byte would shift the rest of
  // its row left.
  if (bytes.empty()) return false;
  for (unsigned char b : bytes)
    if (b < 0x20 || b == 0x7F || (b >= 0x80 && b <= 0x9F)) return false;
  return true;
}

}  // namespace

void glyphsForCharset(const std::string& charset, std::string glyph[256]) {
  bool utf8 = isUtf8Charset(charset);
  for (int b = 0; b < 256; ++b) {
    const char* g = cp850Glyph(static_cast<uint8_t>(b));
    // UTF-8 skips the printableBytes test, which would refuse its continuation bytes: C9h is E2 95
    // 94, and the last two lie in 80h-9Fh.
    if (utf8) {
      glyph[b] = g;
      continue;
    }
    std::string converted;
    if (host::convertFromUtf8(charset, g, &converted) && printableBytes(converted))
      glyph[b] = converted;
    else
      glyph[b] = std::string(1, asciiStandIn(static_cast<uint8_t>(b)));
  }
}

std::string textScreenSequence(const TextView& v, const std::string glyph[256]) {
  std::string out;
  out.reserve(static_cast<size_t>(v.rows) * v.columns * 4 + 64);
  const TerminalAbilities& t = v.terminal;
  bool colour = v.colour && t.colours != ColourDepth::kNone;
  out += t.hideCursor;
  int rows = std::min(v.rows, v.terminalRows);
  int cols = std::min(v.columns, v.terminalColumns);
  for (int y = 0; y < rows; ++y) {
    out += "\x1b[";
    appendNumber(out, y + 1);
    out += ";1H";
    // No attribute byte equals -1, so each row starts with its own sequence, needed after the
    // reset that may end the row above.
    int last = -1;
    for (int x = 0; x < cols; ++x) {
      // The stride is v.columns, not the clipped cols; otherwise a narrow terminal would read the
      // wrong cells from the second row on.
      const uint8_t* c = v.cells + (y * v.columns + x) * 2;
      uint16_t word = static_cast<uint16_t>(c[0] | (c[1] << 8));
      if (x == v.pointerColumn && y == v.pointerRow)
        word = static_cast<uint16_t>((word & v.screenMask) ^ v.cursorMask);
      uint8_t ch = static_cast<uint8_t>(word & 0xFF), attr = static_cast<uint8_t>(word >> 8);
      if (attr != last) {
        appendAttribute(out, attr, v.blink, colour, t);
        last = attr;
      }
      bool blank = !colour && !t.invisible && hiddenInBlackAndWhite(attr, v.blink);
      out += blank ? " " : glyph[ch];
    }
    // Reset before erasing, or the rest of the line could take the last cell's background.
    if (cols < v.terminalColumns) out += "\x1b[0m\x1b[K";
  }
  out += "\x1b[0m";
  if (rows < v.terminalRows) {
    out += "\x1b[";
    appendNumber(out, rows + 1);
    out += ";1H\x1b[J";
  }
  // Comes last because drawing moves the cursor; outside the visible part it is not shown again.
  if (v.cursorVisible && v.cursorRow < rows && v.cursorColumn < cols) {
    out += "\x1b[";
    appendNumber(out, v.cursorRow + 1);
    out += ';';
    appendNumber(out, v.cursorColumn + 1);
    out += "H";
    out += t.showCursor;
  }
  return out;
}

}  // namespace platform
