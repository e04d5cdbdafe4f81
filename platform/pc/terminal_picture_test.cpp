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

TEST(TerminalPicture, SymbolsArePlacedRowByRowInTheBox) {
  std::vector<uint8_t> rgb(32 * 24 * 3);
  for (size_t i = 0; i < rgb.size(); i += 3) rgb[i] = 0xFF;  // all red
  TerminalShape t{80, 25, 0, 0};
  std::string out = pictureSequence(rgb.data(), 32, 24, t, PictureFormat::kSymbols, true);
  EXPECT_EQ(out.rfind("\x1b[?25l\x1b[0;40m\x1b[2J", 0), 0u);
  EXPECT_NE(out.find("\x1b[1;7H"), std::string::npos);
  EXPECT_NE(out.find("\x1b[25;7H"), std::string::npos);
  EXPECT_EQ(out.find("\x1b[26;"), std::string::npos);
  EXPECT_NE(out.find("255;0;0"), std::string::npos) << "true colour red";
  EXPECT_EQ(out.find('\n'), std::string::npos);
}

TEST(TerminalPicture, SixelsAreOneImageAtTheBoxCorner) {
  std::vector<uint8_t> rgb(16 * 12 * 3, 0x80);
  TerminalShape t{80, 25, 10, 20};
  std::string out = pictureSequence(rgb.data(), 16, 12, t, PictureFormat::kSixels, true);
  size_t corner = out.find("\x1b[1;");
  size_t dcs = out.find("\x1bP");
  ASSERT_NE(corner, std::string::npos);
  ASSERT_NE(dcs, std::string::npos);
  EXPECT_LT(corner, dcs);
}

}  // namespace
}  // namespace platform
