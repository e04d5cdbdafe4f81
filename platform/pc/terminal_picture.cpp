// Pictures on the terminal through libchafa (see terminal_picture.h).
#include "platform/pc/terminal_picture.h"

#include <chafa.h>

#include <algorithm>
#include <utility>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include <unistd.h>

#include "platform/cp850.h"
#include "platform/pc/terminal_text.h"
#include "platform/pc/virtual_pc.h"
#include "platform/platform_internal.h"

namespace platform {

PictureBox fitFourByThree(const TerminalShape& t) {
  int cw = t.cellWidth > 0 ? t.cellWidth : 8;
  int ch = t.cellHeight > 0 ? t.cellHeight : 16;
  long wide = static_cast<long>(std::max(1, t.columns)) * cw;
  long high = static_cast<long>(std::max(1, t.rows)) * ch;
  long w = wide, h = high;
  if (wide * 3 > high * 4)
    w = high * 4 / 3;  // height decides
  else
    h = wide * 3 / 4;  // width decides
  PictureBox box;
  box.columns = std::clamp(static_cast<int>((w + cw / 2) / cw), 1, std::max(1, t.columns));
  box.rows = std::clamp(static_cast<int>((h + ch / 2) / ch), 1, std::max(1, t.rows));
  box.left = (std::max(1, t.columns) - box.columns) / 2;
  box.top = (std::max(1, t.rows) - box.rows) / 2;
  return box;
}

PictureBox pictureBoxFor(const TerminalShape& t, int width, int height) {
  TerminalShape bounded = t;
  bounded.columns = std::clamp(t.columns, 1, kMaxPictureColumns);
  bounded.rows = std::clamp(t.rows, 1, kMaxPictureRows);
  bounded.cellWidth = std::clamp(t.cellWidth, 0, kMaxCellPixels);
  bounded.cellHeight = std::clamp(t.cellHeight, 0, kMaxCellPixels);
  PictureBox box = fitFourByThree(bounded);
  // A cell per pixel at most: shrink both ways by the same factor.
  long w = std::max(1, width), h = std::max(1, height);
  if (box.columns > w || box.rows > h) {
    long columns = box.columns, rows = box.rows;
    if (columns * h > rows * w) {  // the width is over by more
      rows = std::max(1L, rows * w / columns);
      columns = w;
    } else {
      columns = std::max(1L, columns * h / rows);
      rows = h;
    }
    box.columns = static_cast<int>(std::min(columns, w));
    box.rows = static_cast<int>(std::min(rows, h));
  }
  box.left = (std::max(1, t.columns) - box.columns) / 2;
  box.top = (std::max(1, t.rows) - box.rows) / 2;
  return box;
}

PictureFormat pictureFormatFor(char** environment) {
  const char* term = std::getenv("TERM");
  if (std::getenv("TMUX") || std::getenv("STY") || !term || host::outputTerminal().dumb ||
      (std::strncmp(term, "screen", 6) == 0) || (std::strncmp(term, "tmux", 4) == 0))
    return PictureFormat::kSymbols;
  ChafaTermInfo* info = chafa_term_db_detect(chafa_term_db_get_default(), environment);
  PictureFormat format = PictureFormat::kSymbols;
  if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1))
    format = PictureFormat::kKitty;
  else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_ITERM2_IMAGE))
    format = PictureFormat::kIterm2;
  else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS))
    format = PictureFormat::kSixels;
  chafa_term_info_unref(info);
  return format;
}

static void appendMove(std::string& out, int row, int column) {
  out += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

PictureStyle pictureStyleFor(const TerminalAbilities& t, PictureFormat format) {
  PictureStyle style;
  style.format = format;
  style.colours = t.colours;
  style.hideCursor = t.hideCursor;
  style.charset = t.utf8 ? "UTF-8" : t.charset;
  return style;
}

namespace {

// The canvas mode for symbols chafa colours itself.
ChafaCanvasMode canvasModeFor(ColourDepth colours) {
  return colours == ColourDepth::kNone ? CHAFA_CANVAS_MODE_FGBG : CHAFA_CANVAS_MODE_TRUECOLOR;
}

// Whether one character can be written in the set: it converts, and
// to printable bytes only (no C0 or C1 control).
bool printableIn(const std::string& charset, char32_t c) {
  std::string utf8, bytes;
  appendUtf8(c, utf8);
  if (!host::convertFromUtf8(charset, utf8, &bytes) || bytes.empty()) return false;
  for (unsigned char b : bytes)
    if (b < 0x20 || b == 0x7F || (b >= 0x80 && b <= 0x9F)) return false;
  return true;
}

// The symbols of the picture: blocks, halves and blanks in UTF-8; in
// another set those of them it has, and ASCII symbols where it has no half
// blocks or the terminal no colours (the shapes then carry the picture).
ChafaSymbolMap* symbolMapFor(const PictureStyle& style) {
  ChafaSymbolMap* symbols = chafa_symbol_map_new();
  bool utf8 = isUtf8Charset(style.charset);
  bool halves = true;
  if (utf8) {
    chafa_symbol_map_add_by_tags(
        symbols, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_SPACE |
                                              CHAFA_SYMBOL_TAG_HALF));
  } else {
    chafa_symbol_map_add_by_range(symbols, U' ', U' ');
    for (char32_t c = 0x2580; c <= 0x259F; ++c)
      if (printableIn(style.charset, c)) chafa_symbol_map_add_by_range(symbols, c, c);
    halves = printableIn(style.charset, 0x2580) && printableIn(style.charset, 0x2584);
  }
  if (!halves || style.colours == ColourDepth::kNone)
    chafa_symbol_map_add_by_tags(symbols, CHAFA_SYMBOL_TAG_ASCII);
  return symbols;
}

// Chafa's UTF-8 in the terminal's set; a character that does not convert
// (none should) becomes '?'.
std::string inCharset(const std::string& charset, const char* utf8, size_t length) {
  std::string text(utf8, length);
  if (isUtf8Charset(charset)) return text;
  std::string out;
  if (host::convertFromUtf8(charset, text, &out)) return out;
  out.clear();
  for (size_t i = 0; i < text.size();) {
    Utf8Step step = decodeUtf8(std::string_view(text).substr(i));
    size_t n = step.kind == Utf8Step::kChar ? step.length : 1;
    std::string one;
    bool ok =
        step.kind == Utf8Step::kChar && host::convertFromUtf8(charset, text.substr(i, n), &one);
    out += ok ? one : "?";
    i += n;
  }
  return out;
}

// CIE L*a*b* of an sRGB colour (D65).
struct Lab {
  double l, a, b;
};

Lab labOf(uint32_t rgb) {
  auto linear = [](uint32_t c) {
    double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  double r = linear((rgb >> 16) & 0xFF), g = linear((rgb >> 8) & 0xFF), b = linear(rgb & 0xFF);
  double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// How far apart two colours look, in lightness, chroma and hue: a
// match that loses colourfulness costs three times one that gains it, so
// that a dark green is matched by a green, never by a grey of its
// lightness, and lightness weighs twice so that it stays dark.
double colourDistance(const Lab& want, const Lab& offered) {
  double dl = want.l - offered.l;
  double cw = std::hypot(want.a, want.b), co = std::hypot(offered.a, offered.b);
  double dc = cw - co;
  double da = want.a - offered.a, db = want.b - offered.b;
  double dh2 = std::max(0.0, da * da + db * db - dc * dc);
  return 2 * dl * dl + (dc > 0 ? 3 : 1) * dc * dc + 2 * dh2;
}

// The entry of the first `count` in `palette` that looks nearest to a
// 24-bit colour (the first of equals).
int nearestIn(const std::vector<Lab>& palette, size_t count, uint32_t rgb) {
  Lab want = labOf(rgb);
  size_t best = 0;
  double bestDistance = 1e300;
  for (size_t i = 0; i < count; ++i) {
    double d = colourDistance(want, palette[i]);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return static_cast<int>(best);
}

}  // namespace

uint32_t xtermColour(int index) {
  static const uint8_t kLevels[6] = {0, 95, 135, 175, 215, 255};
  if (index < 16 || index > 255) return 0;
  if (index >= 232) {
    uint32_t g = static_cast<uint32_t>(8 + 10 * (index - 232));
    return (g << 16) | (g << 8) | g;
  }
  int k = index - 16;
  return (static_cast<uint32_t>(kLevels[k / 36]) << 16) |
         (static_cast<uint32_t>(kLevels[k / 6 % 6]) << 8) | kLevels[k % 6];
}

int nearestXtermColour(uint32_t rgb) {
  static const std::vector<Lab> palette = [] {
    std::vector<Lab> p;
    for (int i = 16; i < 256; ++i) p.push_back(labOf(xtermColour(i)));
    return p;
  }();
  return 16 + nearestIn(palette, palette.size(), rgb);
}

int nearestPcColour(uint32_t rgb, int count) {
  static const std::vector<Lab> palette = [] {
    std::vector<Lab> p;
    for (uint32_t c : kPcColours) p.push_back(labOf(c));
    return p;
  }();
  return nearestIn(palette, static_cast<size_t>(std::clamp(count, 1, 16)), rgb);
}

namespace {

// Each 24-bit colour of the canvas as the depth writes it: itself in
// 24-bit colour, else the palette index that looks nearest (chafa's own
// palettes for 256 and 16 colours are not the terminal's: its dark colours
// are dimmer than a PC's, and its 256-colour choice by RGB turns dark
// greens grey).
struct CellColours {
  ColourDepth depth;
  std::unordered_map<uint32_t, int> chosen;  // 24-bit colour -> palette index

  int valueOf(uint32_t rgb) {
    if (depth == ColourDepth::kTrueColour) return static_cast<int>(rgb);
    auto found = chosen.find(rgb);
    if (found != chosen.end()) return found->second;
    int index;
    if (depth == ColourDepth::k256) {
      index = nearestXtermColour(rgb);
    } else {
      int pc = nearestPcColour(rgb, depth == ColourDepth::kSixteen ? 16 : 8);
      index = kAnsiOfPc[pc & 7] + (pc & 8);  // the ANSI number of the PC colour
    }
    chosen.emplace(rgb, index);
    return index;
  }
};

void appendNumber(std::string& out, int n) {
  char digits[12];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (count > 0) out += digits[--count];
}

// The SGR parameters that set the foreground (or background) to a colour
// of the depth, without the sequence's brackets.
void appendColour(std::string& out, ColourDepth depth, bool foreground, int value) {
  if (depth == ColourDepth::kTrueColour) {
    out += foreground ? "38;2;" : "48;2;";
    appendNumber(out, (value >> 16) & 0xFF);
    out += ';';
    appendNumber(out, (value >> 8) & 0xFF);
    out += ';';
    appendNumber(out, value & 0xFF);
  } else if (depth == ColourDepth::k256) {
    out += foreground ? "38;5;" : "48;5;";
    appendNumber(out, value);
  } else {
    appendNumber(out, (value < 8 ? value : 60 + value - 8) + (foreground ? 30 : 40));
  }
}

// The block symbol that shows the same cell with foreground and
// background swapped (upper and lower half, left and right half, a
// quadrant and the other three), or 0.
char32_t inverseSymbol(char32_t c) {
  static constexpr char32_t kPairs[][2] = {{U'\u2580', U'\u2584'}, {U'\u258C', U'\u2590'},
                                           {U'\u2598', U'\u259F'}, {U'\u259D', U'\u2599'},
                                           {U'\u2596', U'\u259C'}, {U'\u2597', U'\u259B'},
                                           {U'\u259A', U'\u259E'}};
  for (const auto& pair : kPairs) {
    if (c == pair[0]) return pair[1];
    if (c == pair[1]) return pair[0];
  }
  return 0;
}

// The canvas's symbols row by row in the box. A colour is written only
// where it changes from the cell before (rows included: a cursor move
// keeps the colours), and only the one that changes. A blank shows no
// foreground, so it keeps the one in force; a cell whose two colours came
// out the same in the palette is a blank of that colour; and in UTF-8 a
// half or quadrant is written as its inverse symbol, colours swapped,
// where that changes fewer colours. The screen shows the same either way.
void appendCells(std::string& out, ChafaCanvas* canvas, const PictureBox& box,
                 const PictureStyle& style) {
  CellColours colours{style.colours, {}};
  bool inverses = isUtf8Charset(style.charset);
  int lastFg = -1, lastBg = -1;  // none written yet
  std::string row;
  for (int y = 0; y < box.rows; ++y) {
    appendMove(out, box.top + y, box.left);
    row.clear();
    for (int x = 0; x < box.columns; ++x) {
      char32_t c = static_cast<char32_t>(chafa_canvas_get_char_at(canvas, x, y));
      int fg = 0, bg = 0;
      chafa_canvas_get_colors_at(canvas, x, y, &fg, &bg);
      int b = colours.valueOf(static_cast<uint32_t>(bg) & 0xFFFFFF);
      int f = colours.valueOf(static_cast<uint32_t>(fg) & 0xFFFFFF);
      if (f == b) c = U' ';
      if (c == U' ' && lastFg >= 0) f = lastFg;
      char32_t flipped = inverses ? inverseSymbol(c) : 0;
      if (flipped != 0 && (b != lastFg) + (f != lastBg) < (f != lastFg) + (b != lastBg)) {
        c = flipped;
        std::swap(f, b);
      }
      bool newFg = f != lastFg, newBg = b != lastBg;
      if (newFg || newBg) {
        row += "\x1b[";
        if (newFg) appendColour(row, style.colours, true, f);
        if (newFg && newBg) row += ';';
        if (newBg) appendColour(row, style.colours, false, b);
        row += 'm';
        lastFg = f;
        lastBg = b;
      }
      appendUtf8(c, row);
    }
    out += inCharset(style.charset, row.data(), row.size());
  }
}

}  // namespace

std::string pictureSequence(const uint8_t* rgb, int width, int height,
                            const TerminalShape& terminal, PictureFormat format, bool trueColour) {
  PictureStyle style;
  style.format = format;
  style.colours = trueColour ? ColourDepth::kTrueColour : ColourDepth::k256;
  return pictureSequence(rgb, width, height, terminal, style);
}

std::string pictureSequence(const uint8_t* rgb, int width, int height,
                            const TerminalShape& terminal, const PictureStyle& style) {
  PictureBox box = pictureBoxFor(terminal, width, height);
  int cellWidth = std::clamp(terminal.cellWidth > 0 ? terminal.cellWidth : 8, 1, kMaxCellPixels);
  int cellHeight =
      std::clamp(terminal.cellHeight > 0 ? terminal.cellHeight : 16, 1, kMaxCellPixels);
  bool colour = style.colours != ColourDepth::kNone || style.format != PictureFormat::kSymbols;
  std::string out = style.hideCursor + (colour ? "\x1b[0;40m\x1b[2J" : "\x1b[0m\x1b[2J");
  if (!rgb || width <= 0 || height <= 0) return out + "\x1b[0m";

  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, box.columns, box.rows);
  chafa_canvas_config_set_cell_geometry(config, cellWidth, cellHeight);
  ChafaPixelMode mode = CHAFA_PIXEL_MODE_SYMBOLS;
  if (style.format == PictureFormat::kSixels) mode = CHAFA_PIXEL_MODE_SIXELS;
  if (style.format == PictureFormat::kKitty) mode = CHAFA_PIXEL_MODE_KITTY;
  if (style.format == PictureFormat::kIterm2) mode = CHAFA_PIXEL_MODE_ITERM2;
  chafa_canvas_config_set_pixel_mode(config, mode);
  ColourDepth colours = mode == CHAFA_PIXEL_MODE_SYMBOLS ? style.colours : ColourDepth::kTrueColour;
  // Symbols in colour are chosen on 24-bit colours; their colours are
  // then ours to write (appendCells).
  bool ownCells = mode == CHAFA_PIXEL_MODE_SYMBOLS && colours != ColourDepth::kNone;
  chafa_canvas_config_set_canvas_mode(config, canvasModeFor(colours));
  ChafaSymbolMap* symbols = symbolMapFor(style);
  chafa_canvas_config_set_symbol_map(config, symbols);

  ChafaCanvas* canvas = chafa_canvas_new(config);
  // The canvas has the 4:3 shape, so stretching the mode's pixels to it
  // gives every mode the monitor's shape.
  // The library reads RGB rows as if each began on a multiple of four
  // bytes, whatever stride it is given: rows of another length are copied
  // into padded ones first, or the picture comes out sheared.
  size_t rowBytes = static_cast<size_t>(width) * 3;
  size_t stride = (rowBytes + 3) & ~static_cast<size_t>(3);
  std::vector<uint8_t> padded;
  const uint8_t* pixels = rgb;
  if (stride != rowBytes) {
    padded.resize(stride * static_cast<size_t>(height));
    for (size_t y = 0; y < static_cast<size_t>(height); ++y)
      std::memcpy(padded.data() + y * stride, rgb + y * rowBytes, rowBytes);
    pixels = padded.data();
  }
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGB8, pixels, width, height,
                               static_cast<int>(stride));
  if (ownCells) {
    appendCells(out, canvas, box, style);
  } else {
    ChafaTermInfo* info = chafa_term_db_detect(chafa_term_db_get_default(), environ);
    ChafaTermInfo* fallback = chafa_term_db_get_fallback_info(chafa_term_db_get_default());
    chafa_term_info_supplement(info, fallback);
    chafa_term_info_unref(fallback);
    GString* printed = chafa_canvas_print(canvas, info);
    if (mode == CHAFA_PIXEL_MODE_SYMBOLS) {
      // Symbols without colour: one row per line, each placed at the box's
      // left edge.
      const char* p = printed->str;
      const char* end = p + printed->len;
      for (int row = 0; p < end; ++row) {
        const char* nl =
            static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        if (!nl) nl = end;
        appendMove(out, box.top + row, box.left);
        out += inCharset(style.charset, p, static_cast<size_t>(nl - p));
        p = nl < end ? nl + 1 : end;
      }
    } else {
      appendMove(out, box.top, box.left);
      out.append(printed->str, printed->len);
    }
    g_string_free(printed, TRUE);
    chafa_term_info_unref(info);
  }
  out += "\x1b[0m";
  chafa_canvas_unref(canvas);
  chafa_symbol_map_unref(symbols);
  chafa_canvas_config_unref(config);
  return out;
}

}  // namespace platform
