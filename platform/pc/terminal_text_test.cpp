// The text screen reaches the terminal as the PC showed it.
#include "platform/pc/terminal_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

class TerminalText : public ::testing::Test {
 protected:
  TerminalText() : cells(80 * 2 * 2) {
    for (size_t i = 0; i < cells.size(); i += 2) {
      cells[i] = ' ';
      cells[i + 1] = 0x07;
    }
    for (int b = 0; b < 256; ++b) glyphs[b] = cp850Glyph(static_cast<uint8_t>(b));
    view.cells = cells.data();
    view.rows = 2;
    view.terminalRows = 2;
  }
  void put(int row, int col, uint8_t ch, uint8_t attr) {
    cells[(row * 80 + col) * 2] = ch;
    cells[(row * 80 + col) * 2 + 1] = attr;
  }
  std::string draw() { return textScreenSequence(view, glyphs); }

  std::vector<uint8_t> cells;
  std::string glyphs[256];
  TextView view;
};

TEST_F(TerminalText, Cp850LettersFrameAndControlGlyphs) {
  EXPECT_STREQ(cp850Glyph(0xA4), "\xC3\xB1");      // ñ
  EXPECT_STREQ(cp850Glyph(0xC9), "\xE2\x95\x94");  // ╔
  EXPECT_STREQ(cp850Glyph(0x1B), "\xE2\x86\x90");  // ESC shows as ←, never an escape
  EXPECT_STREQ(cp850Glyph(0x00), " ");
  EXPECT_STREQ(cp850Glyph('A'), "A");
}

TEST_F(TerminalText, AttributesBecomePcColours) {
  put(0, 0, 'E', 0x4F);  // white on red
  put(0, 1, 'r', 0x4F);
  put(0, 2, 'x', 0x1E);  // yellow on blue
  std::string out = draw();
  EXPECT_NE(out.find("\x1b[1;1H\x1b[0;97;41mEr\x1b[0;93;44mx\x1b[0;37;40m "), std::string::npos) << out;
}

TEST_F(TerminalText, BlinkBitBlinksOrBrightensTheBackground) {
  put(0, 0, 'b', 0xF0);
  EXPECT_NE(draw().find("\x1b[0;30;47;5mb"), std::string::npos);
  view.blink = false;
  EXPECT_NE(draw().find("\x1b[0;30;107mb"), std::string::npos);
}

TEST_F(TerminalText, BlackAndWhiteUsesReverseAndBoldOnly) {
  view.colour = false;
  put(0, 0, 'a', 0x70);
  put(0, 1, 'b', 0x0F);
  put(0, 2, 'c', 0x7F);
  std::string out = draw();
  EXPECT_NE(out.find("\x1b[0;7ma\x1b[0;1mb\x1b[0;1;7mc"), std::string::npos) << out;
  EXPECT_EQ(out.find("[0;3"), std::string::npos);  // no colour at all
}

TEST_F(TerminalText, NarrowTerminalGetsOnlyTheCellsItCanShow) {
  view.terminalColumns = 40;
  put(0, 39, 'L', 0x07);
  put(0, 40, 'R', 0x07);
  std::string out = draw();
  EXPECT_NE(out.find('L'), std::string::npos);
  EXPECT_EQ(out.find('R'), std::string::npos);
}

TEST_F(TerminalText, LargerTerminalIsClearedAroundTheScreen) {
  view.terminalColumns = 100;
  view.terminalRows = 30;
  std::string out = draw();
  EXPECT_NE(out.find("\x1b[K"), std::string::npos);
  EXPECT_NE(out.find("\x1b[3;1H\x1b[J"), std::string::npos);
}

TEST_F(TerminalText, CursorShownOnlyWhenVisible) {
  view.cursorColumn = 5;
  view.cursorRow = 1;
  EXPECT_EQ(draw().find("\x1b[?25h"), std::string::npos);
  view.cursorVisible = true;
  std::string out = draw();
  EXPECT_NE(out.find("\x1b[2;6H\x1b[?25h"), std::string::npos);
}

TEST_F(TerminalText, MousePointerInvertsItsCell) {
  put(1, 3, 'p', 0x07);
  view.pointerColumn = 3;
  view.pointerRow = 1;
  std::string out = draw();
  // (cell AND FFFFh) XOR 7700h: light grey on black becomes black on light grey.
  EXPECT_NE(out.find("\x1b[0;30;47mp"), std::string::npos) << out;
}

}  // namespace
}  // namespace platform
