// Pictures reach the terminal at the monitor's 4:3 shape.
#include "platform/pc/terminal_picture.h"

#include <gtest/gtest.h>

#include <vector>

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
    EXPECT_NE(out.find("\x1b[" + std::to_string(box.top + 1) + ";" + std::to_string(box.left + 1) + "H"),
              std::string::npos)
        << "placed in the middle";
  }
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
