// The text screen reaches the terminal as the PC showed it.
#include "platform/pc/terminal_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// Draws a small two-row screen through textScreenSequence and searches the returned string for
// exact escape sequences. The fixture starts with grey-on-black spaces, put() changes single
// cells, and draw() renders the current view, so a test can alter the view and draw again. The
// last test leaves the screen aside and checks the tables of glyphsForCharset. Expected strings
// often hold several cells in a row, which also proves that no needless sequence comes between
// them.
class TerminalText : public ::testing::Test {
 protected:
  TerminalText() : cells(80 * 2 * 2) {
    for (size_t i = 0; i < cells.size(); i += 2) {
      cells[i] = ' ';
      cells[i + 1] = 0x07;
    }
    for (int b = 0; b < 256; ++b) glyphs[b] = cp850Glyph(static_cast<uint8_t>(b));
    // The view points into the vector's storage, so cells must not be resized after this.
    view.cells = cells.data();
    view.rows = 2;
    view.terminalRows = 2;
  }
  void put(int row, int col, uint8_t ch, uint8_t attr) {
    // Two bytes per cell: row 1, column 3 is cell 83, bytes 166 and 167.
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
  // The r follows E directly because their attributes are equal; the untouched cell after x brings
  // back 37;40.
  EXPECT_NE(out.find("\x1b[1;1H\x1b[0;97;41mEr\x1b[0;93;44mx\x1b[0;37;40m "), std::string::npos)
      << out;
}

TEST_F(TerminalText, BlinkBitBlinksOrBrightensTheBackground) {
  put(0, 0, 'b', 0xF0);
  // With blink on, F0h keeps background 7 (47) and adds 5; with it off, background 15 becomes 100
  // + 7 = 107.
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
  // A colour sequence would put 30-37 right after the reset, so this prefix would appear.
  EXPECT_EQ(out.find("[0;3"), std::string::npos);  // no colour at all
}

TEST_F(TerminalText, NarrowTerminalGetsOnlyTheCellsItCanShow) {
  view.terminalColumns = 40;
  put(0, 39, 'L', 0x07);
  // The first cell past the edge. It would also show up at the start of row 1 if rows were read 40
  // cells apart. Neither letter occurs in an escape sequence, so a plain search is enough.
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
  // Two rows are drawn, so clearing starts at row 3, counted from 1.
  EXPECT_NE(out.find("\x1b[3;1H\x1b[J"), std::string::npos);
}

TEST_F(TerminalText, CursorShownOnlyWhenVisible) {
  view.cursorColumn = 5;
  view.cursorRow = 1;
  // Drawn before cursorVisible is set, to show that a position alone does not bring the cursor
  // back.
  EXPECT_EQ(draw().find("\x1b[?25h"), std::string::npos);
  view.cursorVisible = true;
  std::string out = draw();
  EXPECT_NE(out.find("\x1b[2;6H\x1b[?25h"), std::string::npos);
}

TEST_F(TerminalText, MousePointerInvertsItsCell) {
  // Character 70h with attribute 07h is the word 0770h; XOR 7700h gives 7070h, the same character
  // with attribute 70h.
  put(1, 3, 'p', 0x07);
  view.pointerColumn = 3;
  view.pointerRow = 1;
  std::string out = draw();
  // (cell AND FFFFh) XOR 7700h: light grey on black becomes black on light grey.
  EXPECT_NE(out.find("\x1b[0;30;47mp"), std::string::npos) << out;
}

TEST_F(TerminalText, OnlyWhatTheTerminalHasIsUsed) {
  put(0, 0, 'a', 0x1E);  // yellow on blue
  put(0, 1, 'b', 0x70);  // black on light grey
  put(0, 2, 'c', 0x00);  // black on black
  struct Case {
    const char* name;
    ColourDepth colours;
    bool invisible;
    std::string hide;
    std::string cells;  // what the three cells become
  } cases[] = {
      {"16 colours", ColourDepth::kSixteen, true, "\x1b[?25l",
       "\x1b[0;93;44ma\x1b[0;30;47mb\x1b[0;30;40mc"},
      {"8 colours: bright is bold", ColourDepth::kEight, true, "\x1b[?25l",
       "\x1b[0;1;33;44ma\x1b[0;30;47mb\x1b[0;30;40mc"},
      {"no colours: black and white", ColourDepth::kNone, true, "\x1b[?25l",
       "\x1b[0;1ma\x1b[0;7mb\x1b[0;8mc"},
      {"no colours, no invisible text: a blank", ColourDepth::kNone, false, "",
       "\x1b[0;1ma\x1b[0;7mb\x1b[0m "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case sets all four abilities, so nothing carries over from the one before.
    view.terminal.colours = c.colours;
    view.terminal.invisible = c.invisible;
    view.terminal.hideCursor = c.hide;
    view.terminal.showCursor = c.hide.empty() ? "" : "\x1b[?25h";
    std::string out = draw();
    // Searching backwards from the length of hide finds the first row's position only if it
    // follows the hide sequence at once, or opens the output when hide is empty.
    EXPECT_EQ(out.rfind("\x1b[1;1H", c.hide.size()), c.hide.size())
        << "the cursor hidden first where it can be";
    EXPECT_NE(out.find(c.cells), std::string::npos) << out.substr(0, 80);
  }
}

TEST_F(TerminalText, OtherCharacterSetsGetTheirOwnFormsAndAsciiStandIns) {
  std::string latin[256];
  glyphsForCharset("ISO-8859-1", latin);
  EXPECT_EQ(latin[0xA4], "\xF1");  // ñ
  EXPECT_EQ(latin[0xC9], "+");     // ╔
  EXPECT_EQ(latin[0xCD], "=");     // ═
  EXPECT_EQ(latin[0xBA], "|");     // ║
  EXPECT_EQ(latin[0xDB], "#");     // █
  EXPECT_EQ(latin[0x1B], "?");     // ← has no Latin-1 form
  for (int b = 0; b < 256; ++b)
    for (unsigned char c : latin[b]) {
      EXPECT_FALSE(c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F)) << "a control byte for " << b;
    }
  // A set whose upper half has printable characters at 80h-9Fh is still
  // kept out of them.
  std::string windows[256];
  glyphsForCharset("CP1252", windows);
  // The conversion yields 83h, which printableBytes refuses, and asciiStandIn has no line or block
  // form for 9Fh.
  EXPECT_EQ(windows[0x9F], "?");  // ƒ is 83h in CP1252
  std::string utf8[256];
  glyphsForCharset("UTF-8", utf8);
  // Its bytes 95h and 94h would fail the control-byte test, so equality shows that UTF-8 bypasses
  // it.
  EXPECT_EQ(utf8[0xC9], cp850Glyph(0xC9));
}

}  // namespace
}  // namespace platform
