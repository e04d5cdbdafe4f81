// Pictures reach the terminal at the monitor's 4:3 shape.
#include "platform/pc/terminal_picture.h"

#include <chafa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/pc/testing/terminal_screen.h"
#include "platform/pc/virtual_pc.h"

namespace platform {
namespace {

TEST(TerminalPicture, FitsTheLargestFourByThreeBoxCentred) {
  struct Case {
    const char* name;
    TerminalShape terminal;
    PictureBox box;
  };
  const Case cases[] = {
      // 640 x 400 pixels: the height decides, 533 pixels wide.
      {"80x25 unknown cells", {80, 25, 0, 0}, {6, 0, 67, 25}},
      // 1000 x 1000 pixels: the width decides, 750 pixels high.
      {"100x50 of 10x20", {100, 50, 10, 20}, {0, 6, 100, 38}},
      {"one cell", {1, 1, 0, 0}, {0, 0, 1, 1}},
      // 1600 x 480: the height decides, 640 pixels wide.
      {"very wide", {200, 30, 8, 16}, {60, 0, 80, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PictureBox b = fitFourByThree(c.terminal);
    EXPECT_EQ(b.left, c.box.left);
    EXPECT_EQ(b.top, c.box.top);
    EXPECT_EQ(b.columns, c.box.columns);
    EXPECT_EQ(b.rows, c.box.rows);
  }
}

TEST(TerminalPicture, TheBoxIsCappedWhateverTheWindowReports) {
  struct Case {
    const char* name;
    TerminalShape terminal;
    int width, height;  // the mode's pixels
    PictureBox box;
  };
  const Case cases[] = {
      {"an ordinary window is the 4:3 fit", {80, 25, 0, 0}, 640, 480, {6, 0, 67, 25}},
      // 400 x 200 cells of 8 x 16: 3200 x 3200 pixels, 400 x 150 cells at
      // 4:3; the mode's 320 columns then shrink it to 320 x 120.
      {"65535 x 65535", {65535, 65535, 0, 0}, 320, 200, {32607, 32707, 320, 120}},
      {"5000 x 5000, 800 x 600", {5000, 5000, 0, 0}, 800, 600, {2300, 2425, 400, 150}},
      // Cells of 32 x 32 pixels at most: 9600 x 3200, 133 x 100 cells.
      {"absurd pixel sizes", {300, 100, 65535, 65535}, 800, 600, {83, 0, 133, 100}},
      // A picture smaller than the box: a cell per pixel at most, both
      // ways shrunk by the same factor.
      {"tiny picture", {80, 25, 0, 0}, 16, 12, {32, 10, 16, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PictureBox b = pictureBoxFor(c.terminal, c.width, c.height);
    EXPECT_EQ(b.left, c.box.left);
    EXPECT_EQ(b.top, c.box.top);
    EXPECT_EQ(b.columns, c.box.columns);
    EXPECT_EQ(b.rows, c.box.rows);
  }
}

TEST(TerminalPicture, AHugeWindowGivesABoundedPicture) {
  std::vector<uint8_t> rgb(320 * 200 * 3, 0x40);
  for (PictureFormat format : {PictureFormat::kSymbols, PictureFormat::kSixels}) {
    TerminalShape t{65535, 65535, 65535, 65535};
    std::string out = pictureSequence(rgb.data(), 320, 200, t, format, false);
    EXPECT_LT(out.size(), 8u << 20) << static_cast<int>(format);
    PictureBox box = pictureBoxFor(t, 320, 200);
    EXPECT_LE(box.columns, kMaxPictureColumns);
    EXPECT_LE(box.rows, kMaxPictureRows);
    EXPECT_NE(
        out.find("\x1b[" + std::to_string(box.top + 1) + ";" + std::to_string(box.left + 1) + "H"),
        std::string::npos)
        << "placed in the middle";
  }
}

// The colours of a small palette picture: green, brown, grey and blue
// bands, as the example's forest has them.
std::vector<uint8_t> bands(int width, int height) {
  const uint8_t colours[4][3] = {
      {0x00, 0xAA, 0x00}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA}, {0x00, 0x00, 0xAA}};
  std::vector<uint8_t> rgb;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      rgb.insert(rgb.end(), colours[x * 4 / width], colours[x * 4 / width] + 3);
  return rgb;
}

// Every parameter of every SGR sequence (ESC [ ... m) in the output.
std::vector<int> sgrParameters(const std::string& out) {
  std::vector<int> params;
  for (size_t at = out.find("\x1b["); at != std::string::npos; at = out.find("\x1b[", at + 1)) {
    size_t end = out.find_first_not_of("0123456789;", at + 2);
    if (end == std::string::npos || out[end] != 'm') continue;
    std::string list = out.substr(at + 2, end - at - 2);
    for (size_t p = 0; p <= list.size();) {
      size_t semi = list.find(';', p);
      if (semi == std::string::npos) semi = list.size();
      params.push_back(semi > p ? std::stoi(list.substr(p, semi - p)) : 0);
      p = semi + 1;
    }
  }
  return params;
}

TEST(TerminalPicture, SymbolsUseOnlyTheTerminalsColoursAndCharacterSet) {
  std::vector<uint8_t> rgb = bands(320, 200);
  TerminalShape t{80, 25, 0, 0};
  struct Case {
    const char* name;
    ColourDepth colours;
    const char* charset;
    int lowest, highest;  // the colour parameters allowed (30..107, 38 and 48 for 256 or 24 bits)
    bool extended;        // 38;5 / 48;5 or 38;2 / 48;2
  } cases[] = {
      {"24-bit", ColourDepth::kTrueColour, "UTF-8", 30, 107, true},
      {"256 colours", ColourDepth::k256, "UTF-8", 30, 107, true},
      {"16 colours", ColourDepth::kSixteen, "UTF-8", 30, 107, false},
      {"8 colours", ColourDepth::kEight, "UTF-8", 30, 47, false},
      {"no colours", ColourDepth::kNone, "UTF-8", 0, 0, false},
      {"Latin-1", ColourDepth::k256, "ISO-8859-1", 30, 107, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PictureStyle style;
    style.colours = c.colours;
    style.charset = c.charset;
    std::string out = pictureSequence(rgb.data(), 320, 200, t, style);
    std::vector<int> params = sgrParameters(out);
    bool sawExtended = false;
    for (size_t i = 0; i < params.size(); ++i) {
      int p = params[i];
      if ((p == 38 || p == 48) && i + 1 < params.size()) {
        sawExtended = true;
        EXPECT_TRUE(c.extended) << "extended colour " << p;
        i += params[i + 1] == 5 ? 2 : 4;  // index, or red, green, blue
        continue;
      }
      bool colour = (p >= 30 && p <= 49) || (p >= 90 && p <= 107);
      if (colour && p != 39 && p != 49) {
        EXPECT_TRUE(p >= c.lowest && p <= c.highest) << "colour parameter " << p;
      }
    }
    EXPECT_EQ(sawExtended, c.extended);
    if (std::string(c.charset) != "UTF-8") {
      // Latin-1 has no block symbols: ASCII only, so no C1 control byte.
      for (unsigned char b : out) ASSERT_LT(b, 0x80);
    }
  }
}

TEST(TerminalPicture, PaletteColoursAreChosenByHowTheyLook) {
  auto channels = [](uint32_t c, int* r, int* g, int* b) {
    *r = static_cast<int>(c >> 16);
    *g = static_cast<int>((c >> 8) & 0xFF);
    *b = static_cast<int>(c & 0xFF);
  };
  // The example forest's dark greens: green in 256 colours, not grey (the
  // nearest colour by RGB distance is a grey of their lightness).
  for (uint32_t green : {0x103510u, 0x184914u, 0x0C3110u}) {
    int r, g, b;
    channels(xtermColour(nearestXtermColour(green)), &r, &g, &b);
    EXPECT_GT(g, r + 40) << std::hex << green;
    EXPECT_GT(g, b + 40) << std::hex << green;
  }
  // Its browns stay warm: red above blue.
  for (uint32_t brown : {0x3D2014u, 0x51311Cu, 0xAA5500u}) {
    int r, g, b;
    channels(xtermColour(nearestXtermColour(brown)), &r, &g, &b);
    EXPECT_GT(r, b + 40) << std::hex << brown;
  }
  // Greys stay grey.
  EXPECT_GE(nearestXtermColour(0x808080), 232);
  // The PC's own colours are themselves in 16 colours, and the nearest
  // of the first 8 in 8.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(nearestPcColour(kPcColours[i], 16), i) << i;
  EXPECT_EQ(nearestPcColour(0xAA5500, 8), 6);  // brown, not red
  EXPECT_EQ(nearestPcColour(0x5555FF, 8), 1);  // light blue: blue
  EXPECT_EQ(nearestPcColour(0xFFFFFF, 8), 7);
}

TEST(TerminalPicture, SixteenColoursAreThePcColoursAnsiNumbers) {
  // Bands of PC blue, brown and light grey: ANSI blue (34/44), yellow
  // (33/43, a PC's brown) and white (37/47), never the bright ones.
  std::vector<uint8_t> rgb;
  const uint32_t bands[3] = {0x0000AA, 0xAA5500, 0xAAAAAA};
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      uint32_t c = bands[x * 3 / 320];
      rgb.push_back(static_cast<uint8_t>(c >> 16));
      rgb.push_back(static_cast<uint8_t>(c >> 8));
      rgb.push_back(static_cast<uint8_t>(c));
    }
  PictureStyle style;
  style.colours = ColourDepth::kSixteen;
  std::vector<int> params =
      sgrParameters(pictureSequence(rgb.data(), 320, 200, TerminalShape{80, 25, 0, 0}, style));
  std::vector<int> backgrounds;
  for (int p : params)
    if ((p >= 41 && p <= 47) || (p >= 100 && p <= 107)) backgrounds.push_back(p);
  EXPECT_NE(std::find(backgrounds.begin(), backgrounds.end(), 44), backgrounds.end());
  EXPECT_NE(std::find(backgrounds.begin(), backgrounds.end(), 43), backgrounds.end());
  EXPECT_NE(std::find(backgrounds.begin(), backgrounds.end(), 47), backgrounds.end());
  for (int b : backgrounds) EXPECT_LT(b, 100) << "no bright background";
}

TEST(TerminalPicture, ACursorThatCannotBeHiddenIsLeftAlone) {
  std::vector<uint8_t> rgb = bands(320, 200);
  PictureStyle style;
  style.hideCursor = "";
  std::string out = pictureSequence(rgb.data(), 320, 200, TerminalShape{80, 25, 0, 0}, style);
  EXPECT_EQ(out.find("?25l"), std::string::npos);
}

TEST(TerminalPicture, SymbolsArePlacedRowByRowInTheBox) {
  // As many pixels as a mode has at least, so the box is the 4:3 fit.
  std::vector<uint8_t> rgb(320 * 240 * 3);
  for (size_t i = 0; i < rgb.size(); i += 3) rgb[i] = 0xFF;  // all red
  TerminalShape t{80, 25, 0, 0};
  std::string out = pictureSequence(rgb.data(), 320, 240, t, PictureFormat::kSymbols, true);
  EXPECT_EQ(out.rfind("\x1b[?25l\x1b[0;40m\x1b[2J", 0), 0u);
  EXPECT_NE(out.find("\x1b[1;7H"), std::string::npos);
  EXPECT_NE(out.find("\x1b[25;7H"), std::string::npos);
  EXPECT_EQ(out.find("\x1b[26;"), std::string::npos);
  EXPECT_NE(out.find("255;0;0"), std::string::npos) << "true colour red";
  EXPECT_EQ(out.find('\n'), std::string::npos);
}

TEST(TerminalPicture, RowsOfAnyWidthStayStraight) {
  // Red on the left half, blue on the right: every row of cells the same,
  // red at the box's left edge and blue at its right. Rows of width * 3
  // bytes are no multiple of four at the odd widths (the map's pictures
  // have any width).
  for (int width : {320, 301, 250, 317, 642, 1023}) {
    SCOPED_TRACE(width);
    int height = width * 3 / 4;
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3 +
            (x < width / 2 ? 0 : 2)] = 0xFF;
    for (ColourDepth colours : {ColourDepth::kTrueColour, ColourDepth::k256}) {
      SCOPED_TRACE(static_cast<int>(colours));
      PictureStyle style;
      style.colours = colours;
      TerminalShape t{80, 25, 0, 0};
      TerminalScreen screen =
          playOnScreen(pictureSequence(rgb.data(), width, height, t, style), t.columns, t.rows);
      ASSERT_EQ(screen.unknown, "");
      PictureBox box = pictureBoxFor(t, width, height);
      ScreenColour red = colours == ColourDepth::kTrueColour
                             ? ScreenColour{ScreenColour::Kind::kRgb, 0xFF0000}
                             : ScreenColour{ScreenColour::Kind::kIndex, 196};
      ScreenColour blue = colours == ColourDepth::kTrueColour
                              ? ScreenColour{ScreenColour::Kind::kRgb, 0x0000FF}
                              : ScreenColour{ScreenColour::Kind::kIndex, 21};
      for (int r = box.top; r < box.top + box.rows; ++r) {
        EXPECT_EQ(screen.at(r, box.left).background, red) << "row " << r;
        EXPECT_EQ(screen.at(r, box.left + box.columns - 1).background, blue) << "row " << r;
        for (int c = box.left; c < box.left + box.columns; ++c)
          ASSERT_TRUE(looksTheSame(screen.at(r, c), screen.at(box.top, c)))
              << "row " << r << " column " << c;
      }
    }
  }
}

// A picture with something in every cell: colour waves with a little
// grain, as a scanned drawing has.
std::vector<uint8_t> waves(int width, int height) {
  std::vector<uint8_t> rgb;
  uint32_t grain = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      grain = grain * 1103515245u + 12345u;
      int noise = static_cast<int>((grain >> 16) % 32);
      rgb.push_back(static_cast<uint8_t>((x * 255 / width + noise) & 0xFF));
      rgb.push_back(static_cast<uint8_t>(((x + y) * 3 + noise) % 256));
      rgb.push_back(static_cast<uint8_t>((y * 255 / height + noise / 2) & 0xFF));
    }
  return rgb;
}

// What chafa itself writes for the same picture, symbols and colours as
// pictureSequence draws (24-bit colour, with every saving chafa knows),
// each row placed in the box; and the canvas it drew, for its cells.
struct ChafaPicture {
  std::string rows;
  ChafaCanvas* canvas = nullptr;
  ~ChafaPicture() {
    if (canvas) chafa_canvas_unref(canvas);
  }
};

void drawWithChafa(const std::vector<uint8_t>& rgb, int width, int height, const PictureBox& box,
                   ChafaPicture& picture) {
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, box.columns, box.rows);
  chafa_canvas_config_set_cell_geometry(config, 8, 16);
  chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
  chafa_canvas_config_set_optimizations(config, CHAFA_OPTIMIZATION_ALL);
  ChafaSymbolMap* symbols = chafa_symbol_map_new();
  chafa_symbol_map_add_by_tags(
      symbols, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_SPACE |
                                            CHAFA_SYMBOL_TAG_HALF));
  chafa_canvas_config_set_symbol_map(config, symbols);
  picture.canvas = chafa_canvas_new(config);
  // Rows padded to four bytes, as the library wants them.
  size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~static_cast<size_t>(3);
  std::vector<uint8_t> padded(stride * static_cast<size_t>(height));
  for (size_t y = 0; y < static_cast<size_t>(height); ++y)
    std::copy_n(rgb.data() + y * width * 3, width * 3, padded.data() + y * stride);
  chafa_canvas_draw_all_pixels(picture.canvas, CHAFA_PIXEL_RGB8, padded.data(), width, height,
                               static_cast<int>(stride));
  const char* environment[] = {"TERM=xterm-256color", "COLORTERM=truecolor", nullptr};
  ChafaTermInfo* info =
      chafa_term_db_detect(chafa_term_db_get_default(), const_cast<char**>(environment));
  GString* printed = chafa_canvas_print(picture.canvas, info);
  std::string text(printed->str, printed->len);
  for (size_t at = 0, row = 0; at <= text.size(); ++row) {
    size_t nl = std::min(text.find('\n', at), text.size());
    picture.rows += "\x1b[" + std::to_string(box.top + row + 1) + ";" +
                    std::to_string(box.left + 1) + "H" + text.substr(at, nl - at);
    at = nl + 1;
  }
  g_string_free(printed, TRUE);
  chafa_term_info_unref(info);
  chafa_symbol_map_unref(symbols);
  chafa_canvas_config_unref(config);
}

// What chafa itself writes for exactly the symbols and palette colours a
// screen shows in the box (its own output for the same cells, with every
// saving it knows), each row placed in the box.
std::string chafaWritesCells(const TerminalScreen& screen, const PictureBox& box,
                             ChafaCanvasMode mode) {
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, box.columns, box.rows);
  chafa_canvas_config_set_canvas_mode(config, mode);
  chafa_canvas_config_set_optimizations(config, CHAFA_OPTIMIZATION_ALL);
  ChafaCanvas* canvas = chafa_canvas_new(config);
  // Drawn once, or printing would clear the cells set below.
  const uint8_t black[4] = {0, 0, 0, 0xFF};
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, black, 1, 1, 4);
  for (int y = 0; y < box.rows; ++y)
    for (int x = 0; x < box.columns; ++x) {
      const ScreenCell& cell = screen.at(box.top + y, box.left + x);
      chafa_canvas_set_char_at(canvas, x, y, cell.character);
      chafa_canvas_set_raw_colors_at(canvas, x, y, static_cast<int>(cell.foreground.value),
                                     static_cast<int>(cell.background.value));
    }
  const char* environment[] = {"TERM=xterm-256color", nullptr};
  ChafaTermInfo* info =
      chafa_term_db_detect(chafa_term_db_get_default(), const_cast<char**>(environment));
  GString* printed = chafa_canvas_print(canvas, info);
  std::string text(printed->str, printed->len), rows;
  for (size_t at = 0, row = 0; at <= text.size(); ++row) {
    size_t nl = std::min(text.find('\n', at), text.size());
    rows += "\x1b[" + std::to_string(box.top + row + 1) + ";" + std::to_string(box.left + 1) + "H" +
            text.substr(at, nl - at);
    at = nl + 1;
  }
  g_string_free(printed, TRUE);
  chafa_term_info_unref(info);
  chafa_canvas_unref(canvas);
  chafa_canvas_config_unref(config);
  return rows;
}

TEST(TerminalPicture, SymbolsShowWhatChafaWritesInNoMoreBytes) {
  struct Picture {
    const char* name;
    std::vector<uint8_t> rgb;
    int width, height;
  };
  const Picture pictures[] = {{"bands", bands(320, 200), 320, 200},
                              {"waves", waves(640, 480), 640, 480},
                              {"odd waves", waves(317, 239), 317, 239}};
  const TerminalShape shapes[] = {{80, 25, 0, 0}, {100, 30, 0, 0}, {200, 60, 0, 0}};
  for (const Picture& p : pictures)
    for (const TerminalShape& t : shapes) {
      SCOPED_TRACE(std::string(p.name) + " on " + std::to_string(t.columns) + "x" +
                   std::to_string(t.rows));
      PictureBox box = pictureBoxFor(t, p.width, p.height);
      ChafaPicture chafa;
      drawWithChafa(p.rgb, p.width, p.height, box, chafa);
      // The same screen before the picture, so that only the picture's
      // own bytes are compared.
      const std::string before = "\x1b[?25l\x1b[0;40m\x1b[2J", after = "\x1b[0m";
      std::string ours = pictureSequence(p.rgb.data(), p.width, p.height, t, PictureStyle{});
      ASSERT_EQ(ours.rfind(before, 0), 0u);
      TerminalScreen expected = playOnScreen(before + chafa.rows + after, t.columns, t.rows);
      TerminalScreen shown = playOnScreen(ours, t.columns, t.rows);
      ASSERT_EQ(expected.unknown, "");
      ASSERT_EQ(shown.unknown, "");
      EXPECT_EQ(firstDifference(shown, expected), "");
      EXPECT_LE(ours.size() - before.size() - after.size(), chafa.rows.size());

      // In a palette, each cell looks as the symbol chafa chose in the
      // palette's colours that look nearest to chafa's, in no more bytes
      // than chafa writes for the same cells.
      const struct {
        ColourDepth depth;
        ChafaCanvasMode mode;
      } palettes[] = {{ColourDepth::k256, CHAFA_CANVAS_MODE_INDEXED_256},
                      {ColourDepth::kSixteen, CHAFA_CANVAS_MODE_INDEXED_16},
                      {ColourDepth::kEight, CHAFA_CANVAS_MODE_INDEXED_8}};
      for (const auto& [depth, mode] : palettes) {
        SCOPED_TRACE(static_cast<int>(depth));
        PictureStyle style;
        style.colours = depth;
        std::string inPaletteOut = pictureSequence(p.rgb.data(), p.width, p.height, t, style);
        TerminalScreen palette = playOnScreen(inPaletteOut, t.columns, t.rows);
        std::string chafaInPalette = chafaWritesCells(palette, box, mode);
        EXPECT_EQ(firstDifference(playOnScreen(before + chafaInPalette + after, t.columns, t.rows),
                                  palette),
                  "");
        EXPECT_LE(inPaletteOut.size() - before.size() - after.size(), chafaInPalette.size());
        ASSERT_EQ(palette.unknown, "");
        auto inPalette = [&](int rgb) {
          uint32_t c = static_cast<uint32_t>(rgb) & 0xFFFFFF;
          int pc = nearestPcColour(c, depth == ColourDepth::kEight ? 8 : 16);
          int index =
              depth == ColourDepth::k256 ? nearestXtermColour(c) : kAnsiOfPc[pc & 7] + (pc & 8);
          return ScreenColour{ScreenColour::Kind::kIndex, static_cast<uint32_t>(index)};
        };
        for (int y = 0; y < box.rows; ++y)
          for (int x = 0; x < box.columns; ++x) {
            int fg = 0, bg = 0;
            chafa_canvas_get_colors_at(chafa.canvas, x, y, &fg, &bg);
            ScreenCell expected{chafa_canvas_get_char_at(chafa.canvas, x, y), inPalette(fg),
                                inPalette(bg)};
            ASSERT_TRUE(looksTheSame(palette.at(box.top + y, box.left + x), expected))
                << y << "," << x;
          }
      }
    }
}

TEST(TerminalPicture, SixelsAreOneImageAtTheBoxCorner) {
  std::vector<uint8_t> rgb(320 * 200 * 3, 0x80);
  TerminalShape t{80, 25, 10, 20};
  std::string out = pictureSequence(rgb.data(), 320, 200, t, PictureFormat::kSixels, true);
  size_t corner = out.find("\x1b[1;");
  size_t dcs = out.find("\x1bP");
  ASSERT_NE(corner, std::string::npos);
  ASSERT_NE(dcs, std::string::npos);
  EXPECT_LT(corner, dcs);
}

}  // namespace
}  // namespace platform
