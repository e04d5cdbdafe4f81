// The console's output rules, seen through a test capture (UTF-8, pipe
// line ends), and the CP850 tables against the host's own conversion.
#include "platform/console.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include "platform/cp850.h"
#include "platform/platform_internal.h"

namespace {

// While a capture is set, text takes its UTF-8 forms and a line end is a bare LF, so these tests
// give the same result whether or not standard output is a terminal. The console is one global
// object, so each test's changes to it must be undone here.
class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::captureConsoleForTest(&out); }
  void TearDown() override {
    // Detaching flushes first, so a CR still held goes into `out` while that string exists.
    // Afterwards the console no longer points at a string that dies with the fixture.
    platform::captureConsoleForTest(nullptr);
    // The byte tables are global too, and a test below swaps them for Latin-1. Rebuilding them
    // keeps that from leaking into later tests.
    platform::consoleUseCharset("UTF-8");
  }
  std::string out;
};

struct TextCase {
  const char* name;
  std::string cp850;
  std::string utf8;
};

TEST_F(ConsoleTest, SpanishLettersBecomeUtf8) {
  // The last case, 0xFF, is the end of the table: it would fail if a byte were used as a signed
  // index.
  const TextCase cases[] = {
      {"a_acute", "\xA0", "á"},
      {"e_acute", "\x82", "é"},
      {"i_acute", "\xA1", "í"},
      {"o_acute", "\xA2", "ó"},
      {"u_acute", "\xA3", "ú"},
      {"n_tilde", "\xA4", "ñ"},
      {"N_tilde", "\xA5", "Ñ"},
      {"question", "\xA8", "¿"},
      {"exclaim", "\xAD", "¡"},
      {"u_diaeresis", "\x81", "ü"},
      {"E_acute", "\x90", "É"},
      {"A_acute", "\xB5", "Á"},
      {"word", "Aqu\xA1 no hay nada", "Aquí no hay nada"},
      {"box", "\xC9\xCD\xBB", "╔═╗"},
      {"nbsp_last", "\xFF", "\xC2\xA0"},
  };
  for (const auto& c : cases) {
    out.clear();
    platform::putText(c.cp850);
    EXPECT_EQ(out, c.utf8) << c.name;
  }
}

TEST_F(ConsoleTest, EveryControlByteShowsAsItsGlyph) {
  // Bytes 0..31 and 127 other than BEL, BS, TAB, LF and CR.
  const struct {
    unsigned char byte;
    const char* glyph;
  } cases[] = {
      {0, " "},  {1, "☺"},  {2, "☻"},  {3, "♥"},  {4, "♦"},  {5, "♣"},  {6, "♠"},
      {11, "♂"}, {12, "♀"}, {14, "♫"}, {15, "☼"}, {16, "►"}, {17, "◄"}, {18, "↕"},
      {19, "‼"}, {20, "¶"}, {21, "§"}, {22, "▬"}, {23, "↨"}, {24, "↑"}, {25, "↓"},
      {26, "→"}, {27, "←"}, {28, "∟"}, {29, "↔"}, {30, "▲"}, {31, "▼"}, {127, "⌂"},
  };
  for (const auto& c : cases) {
    out.clear();
    // Count and character build a one-byte string even for byte 0, which a C string would turn
    // into empty text.
    platform::putText(std::string(1, static_cast<char>(c.byte)));
    // The cast prints the byte as a number; streamed as an unsigned char it would appear as a raw
    // control character.
    EXPECT_EQ(out, c.glyph) << "byte " << int(c.byte);
  }
}

TEST_F(ConsoleTest, EscapeSequenceFromDataCannotReachTheTerminal) {
  // Both ESC bytes turn into arrows, which leaves the rest as plain text. BEL is one of the five
  // controls that pass, so it stays.
  platform::putText("\x1b[2J\x1b]0;x\x07");
  EXPECT_EQ(out, "←[2J←]0;x\a");
}

TEST_F(ConsoleTest, ControlsAndLineEnds) {
  // In cr_cr_lf the first CR is held, the second releases it and is held in turn, and the LF then
  // joins the second: one CR and one line end remain.
  const TextCase cases[] = {
      {"lf", "a\nb", "a\nb"},
      {"cr_lf_is_one_line_end", "a\r\nb", "a\nb"},
      {"lone_cr_stays", "a\rb", "a\rb"},
      {"cr_cr_lf", "a\r\r\nb", "a\r\nb"},
      {"bel_bs_tab", "\a\b\t", "\a\b\t"},
      {"form_feed_is_a_glyph", "\f", "♀"},
  };
  for (const auto& c : cases) {
    out.clear();
    platform::putText(c.cp850);
    // With a capture set, a flush writes nothing but a held CR, so no case can pass one on to the
    // next.
    platform::consoleFlush();
    EXPECT_EQ(out, c.utf8) << c.name;
  }
}

// The held CR lives in the console's state, not in putText, which is why it survives from one call
// to the next.
TEST_F(ConsoleTest, CrAndLfInSeparateCallsStillMakeOneLineEnd) {
  platform::putText("titulo\r");
  platform::putText("\nsigue");
  EXPECT_EQ(out, "titulo\nsigue");
}

TEST_F(ConsoleTest, PendingCrIsWrittenByFlush) {
  platform::putText("a\r");
  EXPECT_EQ(out, "a");
  platform::consoleFlush();
  EXPECT_EQ(out, "a\r");
}

TEST_F(ConsoleTest, ClearScreenOnAPipeIsOneFormFeed) {
  platform::putText("abc");
  // The form feed here is written directly as a byte. The same byte inside putText's text would
  // come out as its glyph.
  platform::clearScreen();
  EXPECT_EQ(out, "abc\f");
  EXPECT_EQ(platform::outputColumn(), 0);
}

TEST_F(ConsoleTest, ColoursAndTerminalControlsNeverReachAPipe) {
  platform::setColours(7, 0);
  platform::putTerminalControl("\x1b[?1049h");
  platform::putText("x");
  EXPECT_EQ(out, "x");
}

// The column counts CP850 bytes shown, not the UTF-8 bytes written. A tab goes to (column / 8 + 1)
// * 8, modulo 80: from 8 to 16, and from 75 to 80, which wraps to 0.
TEST_F(ConsoleTest, OutputColumn) {
  const struct {
    const char* name;
    std::string text;
    int column;
  } cases[] = {
      {"plain", "abc", 3},
      {"line_end", "abc\nde", 2},
      {"cr", "abcdef\rxy", 2},
      {"bs", "abc\b", 2},
      {"bs_at_start", "\b", 0},
      {"tab", "ab\t", 8},
      {"tab_on_stop", "abcdefgh\t", 16},
      {"tab_near_end_wraps", std::string(75, 'x') + "\t", 0},
      {"wrap_after_79", std::string(80, 'x'), 0},
      {"wrap_then_more", std::string(83, 'x'), 3},
      {"letter_counts_one", "\xA4\xA4", 2},
      {"glyph_counts_one", "\x01", 1},
      {"bel_counts_none", "a\a", 1},
  };
  for (const auto& c : cases) {
    platform::captureConsoleForTest(&out);  // column back to 0
    platform::putText(c.text);
    EXPECT_EQ(platform::outputColumn(), c.column) << c.name;
  }
}

TEST_F(ConsoleTest, WrappingInsertsNoLineBreak) {
  // Only the counter wraps, here to 5; breaking the line on screen is left to whatever shows the
  // text.
  platform::putText(std::string(85, 'x'));
  EXPECT_EQ(out, std::string(85, 'x'));
}

TEST_F(ConsoleTest, DiscardedOutputKeepsTheColumn) {
  // Bytes are dropped in the last step of output, after putText has chosen them, so the column
  // still moves. The switch must go off again here, because TearDown does not reset it.
  platform::discardConsoleOutputForTest(true);
  platform::putText("abcd");
  platform::discardConsoleOutputForTest(false);
  EXPECT_EQ(out, "");
  EXPECT_EQ(platform::outputColumn(), 4);
}

TEST_F(ConsoleTest, HostTextInALatinOneLocale) {
  // toHostText reads the locale's tables even while a capture is set, whereas putText reads the
  // UTF-8 ones. The literal below is split because a hex escape would swallow the following "a" as
  // another digit.
  platform::consoleUseCharset("ISO-8859-1");
  // ñ exists in Latin-1; the smiley and the box corner do not.
  EXPECT_EQ(platform::toHostText("ma\xA4"
                                 "ana\x01\xC9\n"),
            "ma\xF1"
            "ana??\n");
  // The capture stays UTF-8 whatever the locale.
  platform::putText("\xA4");
  EXPECT_EQ(out, "ñ");
}

TEST_F(ConsoleTest, HostGlyphsKeepTheErrorLineOnOneLine) {
  // Unlike toHostText, this shows LF, CR, BEL and BS as glyphs too; TAB alone stays a control.
  EXPECT_EQ(platform::toHostGlyphs("a\nb\rc\ad\be\tf"), "a◙b♪c•d◘e\tf");
}

// The table of the upper half against the C library's own CP850.
TEST(Cp850Table, UpperHalfAgreesWithIconv) {
  iconv_t cd = iconv_open("UTF-8", "CP850");
  if (cd == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no CP850 in this C library";
  for (int b = 128; b < 256; ++b) {
    char in[1] = {static_cast<char>(b)};
    char outBuf[8];
    char* ip = in;
    char* op = outBuf;
    std::size_t inLeft = 1, outLeft = sizeof outBuf;
    // iconv moves `op` past what it wrote, so the bytes from outBuf to `op` are the result.
    ASSERT_NE(iconv(cd, &ip, &inLeft, &op, &outLeft), static_cast<std::size_t>(-1)) << b;
    std::string mine;
    platform::appendUtf8(platform::cp850ToUnicode(static_cast<unsigned char>(b)), mine);
    EXPECT_EQ(mine, std::string(outBuf, op)) << "byte " << b;
    // The way back returns the first match, so this also fails if a character stands twice in the
    // table.
    EXPECT_EQ(platform::unicodeToCp850(platform::cp850ToUnicode(static_cast<unsigned char>(b))), b);
  }
  iconv_close(cd);
}

TEST(Cp850Table, GlyphsOfControlBytesAreNoTypedCharacters) {
  // The loop skips 0 because its glyph is an ordinary space, which rightly maps to 32.
  for (int b = 1; b < 32; ++b) {
    // ¶ and § are letters of the upper half too, so they stay typeable.
    int expected = b == 20 ? 0xF4 : b == 21 ? 0xF5 : -1;
    EXPECT_EQ(platform::unicodeToCp850(platform::cp850ToUnicode(b)), expected) << b;
  }
  EXPECT_EQ(platform::unicodeToCp850(0x2302), -1);
  EXPECT_EQ(platform::unicodeToCp850(U'€'), -1);
}

}  // namespace
