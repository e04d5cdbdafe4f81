// The terminal database decides what the viewer may send.
#include "platform/pc/terminal_abilities.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(TerminalAbilities, TheDatabaseSaysWhatEachTerminalHas) {
  struct Case {
    const char* term;
    const char* colorterm;
    ColourDepth colours;
    bool alternate, hideCursor, mouse, invisible;
  } cases[] = {
      {"xterm-256color", nullptr, ColourDepth::k256, true, true, true, true},
      {"xterm-256color", "truecolor", ColourDepth::kTrueColour, true, true, true, true},
      {"tmux-256color", nullptr, ColourDepth::k256, true, true, true, true},
      {"screen", nullptr, ColourDepth::kEight, true, true, true, false},
      {"linux", nullptr, ColourDepth::kEight, false, true, true, false},
      {"ansi", nullptr, ColourDepth::kEight, false, false, false, true},
      // No colours, no alternate screen, no mouse: COLORTERM gives none.
      {"vt100", "truecolor", ColourDepth::kNone, false, false, false, false},
      {"no-such-terminal", nullptr, ColourDepth::kNone, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.term) + (c.colorterm ? " COLORTERM" : ""));
    TerminalAbilities a = terminalAbilitiesOf(c.term, c.colorterm, "UTF-8");
    EXPECT_EQ(a.colours, c.colours);
    EXPECT_EQ(!a.enterAlternate.empty(), c.alternate);
    EXPECT_EQ(a.enterAlternate.empty(), a.leaveAlternate.empty());
    EXPECT_EQ(!a.hideCursor.empty(), c.hideCursor);
    EXPECT_EQ(a.mouse, c.mouse);
    EXPECT_EQ(a.invisible, c.invisible);
  }
}

TEST(TerminalAbilities, SequencesComeFromTheDatabase) {
  // xterm's own sequences also save the title and stop the cursor's
  // blinking: the layer's forms are used where the database's hold them.
  TerminalAbilities xterm = terminalAbilitiesOf("xterm-256color", nullptr, "UTF-8");
  EXPECT_EQ(xterm.enterAlternate, "\x1b[?1049h");
  EXPECT_EQ(xterm.leaveAlternate, "\x1b[?1049l");
  EXPECT_EQ(xterm.hideCursor, "\x1b[?25l");
  EXPECT_EQ(xterm.showCursor, "\x1b[?25h");
  // Older forms come from the database as they are.
  TerminalAbilities rxvt = terminalAbilitiesOf("rxvt", nullptr, "UTF-8");
  EXPECT_EQ(rxvt.enterAlternate,
            "\x1b"
            "7\x1b[?47h");
  // vt100's attributes carry $<2> padding in the database.
  TerminalAbilities vt100 = terminalAbilitiesOf("vt100", nullptr, "UTF-8");
  EXPECT_TRUE(vt100.bold);
  EXPECT_TRUE(vt100.reverse);
  EXPECT_TRUE(vt100.blink);
}

TEST(TerminalAbilities, TheCharacterSetDecidesUtf8) {
  EXPECT_TRUE(terminalAbilitiesOf("xterm", nullptr, "UTF-8").utf8);
  TerminalAbilities latin = terminalAbilitiesOf("xterm", nullptr, "ISO-8859-1");
  EXPECT_FALSE(latin.utf8);
  EXPECT_EQ(latin.charset, "ISO-8859-1");
}

}  // namespace
}  // namespace platform
