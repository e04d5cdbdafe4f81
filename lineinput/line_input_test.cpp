// The keyboard line input: editing keys and their echo, the history, and
// the text and number answer rules.
#include "lineinput/line_input.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/keyboard.h"

namespace {

// Each test scripts the keyboard and captures the console into `echo`, so what readLine returns
// and what it puts on the screen can be checked side by side. Keys and capture are set through
// free platform functions and outlive a test object, so TearDown undoes both; the capture holds a
// pointer to the member `echo` and must be dropped before the fixture is destroyed.
class LineInput : public ::testing::Test {
 protected:
  void SetUp() override { platform::captureConsoleForTest(&echo); }
  void TearDown() override {
    platform::stopScriptedKeysForTest();
    platform::captureConsoleForTest(nullptr);
  }
  // Clears `echo` first, so a check after this call sees the output of this one line only. The
  // keys must contain a line end, since that is what makes readLine return.
  std::string read(const std::string& keys, std::string_view prompt = "? ",
                   lineinput::LineHistory* history = nullptr) {
    echo.clear();
    platform::scriptKeysForTest(keys);
    return lineinput::readLine(prompt, history);
  }
  std::string echo;
};

// Arrow keys as the escape sequences a terminal sends; readLine gets each as one key, not as Esc
// followed by letters.
const std::string kLeft = "\x1b[D";
const std::string kUp = "\x1b[A";
const std::string kDown = "\x1b[B";

// The echo of erasing `columns` columns.
std::string erased(int columns) {
  // One BS, blank, BS per column, not per character: a tab that took 5 columns needs five of them.
  std::string out;
  for (int i = 0; i < columns; ++i) out += "\b \b";
  return out;
}

// Two Tabs and an x after "? " start at column 2, so they take 6, 8 and 1 columns; Esc erases from
// the end, 1 + 8 + 6 = 15. The ñ arrives as two UTF-8 bytes but is kept as the single byte A4, so
// it counts as one character.
TEST_F(LineInput, EditingKeysAndTheirEcho) {
  // Some key strings are split in two because a hex escape takes in every hex digit after it:
  // "\x7f" directly followed by c would be read as one longer escape.
  const struct {
    const char* name;
    std::string keys;
    std::string line;
    std::string echo;  // after the prompt "? "
  } cases[] = {
      {"plain", "hola\r", "hola", "hola\n"},
      {"lf_ends_too", "hola\n", "hola", "hola\n"},
      {"empty", "\r", "", "\n"},
      {"backspace",
       "ab\x7f"
       "c\r",
       "ac", "ab\b \bc\n"},
      {"ctrl_h", "ab\bc\r", "ac", "ab\b \bc\n"},
      {"left_erases", "ab" + kLeft + "c\r", "ac", "ab\b \bc\n"},
      {"backspace_on_empty_line",
       "\x7f"
       "a\r",
       "a", "a\n"},
      {"esc_erases_all",
       "abc\x1b"
       "d\r",
       "d", "abc\b \b\b \b\b \bd\n"},
      {"esc_on_empty_line",
       "\x1b"
       "x\r",
       "x", "x\n"},
      {"other_extended_keys_ignored", "a\x1b[C\x1b[3~\x1b[5~\x1bOPb\r", "ab", "ab\n"},
      {"up_without_history_ignored", "a" + kUp + "b\r", "ab", "ab\n"},
      {"control_keys_ignored",
       "a\x01\x02\x0c"
       "b\r",
       "ab", "ab\n"},
      {"tab_is_kept", "\ta\r", "\ta", "\ta\n"},
      // A tab is erased back to where it began: after "? a" it stands at
      // column 3 and takes 5 columns, so three Backspaces leave nothing.
      {"backspace_erases_a_tab_whole", "a\tb\x7f\x7f\x7fz\r", "z",
       "a\tb" + erased(1 + 5 + 1) + "z\n"},
      {"esc_erases_tabs_whole",
       "\t\tx\x1b"
       "y\r",
       "y", "\t\tx" + erased(1 + 8 + 6) + "y\n"},
      {"commas_and_quotes_kept", " \"a,b\" ,c\r", " \"a,b\" ,c", " \"a,b\" ,c\n"},
      {"spanish_letters",
       "ma\xC3\xB1"
       "ana\r",
       "ma\xA4"
       "ana",
       "mañana\n"},
      {"mouse_report_ignored", "a\x1b[<0;1;1Mb\r", "ab", "ab\n"},
  };
  for (const auto& c : cases) {
    // The line is checked first because this call also fills `echo` for the next check.
    EXPECT_EQ(read(c.keys), c.line) << c.name;
    EXPECT_EQ(echo, "? " + c.echo) << c.name;
  }
}

TEST_F(LineInput, PromptIsPrintedExactly) {
  read("x\r", "AVENTURA:");
  EXPECT_EQ(echo, "AVENTURA:x\n");
  read("\r", "");
  EXPECT_EQ(echo, "\n");
}

TEST_F(LineInput, AtMost255CharactersFurtherOnesIgnored) {
  // The last 45 of the 300 keys are neither stored nor echoed.
  std::string typed(300, 'x');
  std::string line = read(typed + "\r");
  EXPECT_EQ(line, std::string(255, 'x'));
  EXPECT_EQ(echo, "? " + std::string(255, 'x') + "\n");
  // At the limit, erasing still works and makes room again.
  line = read(std::string(255, 'a') +
              "b\x7f"
              "cd\r");
  // The b finds the line full and is dropped, Backspace removes the last a, c becomes character
  // 255 and d is dropped again.
  EXPECT_EQ(line, std::string(254, 'a') + "c");
}

TEST_F(LineInput, HistoryRecallsEarlierLines) {
  // One history serves all the reads below, so each step depends on the lines the earlier ones
  // left.
  lineinput::LineHistory history;
  read("coger llave\r", ">", &history);
  read("n\r", ">", &history);
  EXPECT_EQ(history.lines, (std::vector<std::string>{"coger llave", "n"}));

  // Up shows the last line in place of what was typed.
  EXPECT_EQ(read("ab" + kUp + "\r", ">", &history), "n");
  EXPECT_EQ(echo, ">ab\b \b\b \bn\n");
  // A line equal to the last one is not kept twice.
  EXPECT_EQ(history.lines.size(), 2u);

  // Up twice, then edit.
  EXPECT_EQ(read(kUp + kUp +
                     "\x7f"
                     "a\r",
                 ">", &history),
            "coger llava");
  // Up copies the stored line, so editing it leaves "coger llave" as the oldest entry and adds
  // "coger llava" as the third.
  EXPECT_EQ(history.lines.back(), "coger llava");

  // Down past the newest line gives back the line being typed.
  EXPECT_EQ(read("xy" + kUp + kDown + "z\r", ">", &history), "xyz");
  // Up beyond the oldest line stays on it.
  EXPECT_EQ(read(kUp + kUp + kUp + kUp + kUp + "\r", ">", &history), "coger llave");
  // Empty lines are not kept.
  std::size_t before = history.lines.size();
  read("\r", ">", &history);
  EXPECT_EQ(history.lines.size(), before);
}

TEST_F(LineInput, AskFunctionsApplyTheirRules) {
  // One script feeds all four calls, each taking keys up to its own line end. They bypass read(),
  // so `echo` collects all four prompts and lines.
  platform::scriptKeysForTest("  def loc, resto\r\"a,b\r 12.5e1x\r  tal cual, \"x\"\r");
  EXPECT_EQ(lineinput::askText("? "), "def loc");
  EXPECT_EQ(lineinput::askText("? "), "a,b");
  EXPECT_FLOAT_EQ(lineinput::askNumber("N:"), 125.0f);
  EXPECT_EQ(lineinput::askLine("L:"), "  tal cual, \"x\"");
  // The answer rules cut only the returned value; the screen keeps the whole typed line, ", resto"
  // included.
  EXPECT_EQ(echo, "?   def loc, resto\n? \"a,b\nN: 12.5e1x\nL:  tal cual, \"x\"\n");
}

// A quote counts only as the first character after the blanks; in "dice \"hola\", y" it is plain
// text and the comma ends the answer.
TEST(TextAnswer, Rules) {
  const struct {
    const char* name;
    std::string line;
    std::string answer;
  } cases[] = {
      {"plain", "def loc", "def loc"},
      {"leading_blanks_skipped", "  def loc", "def loc"},
      {"leading_tabs_skipped", "\t \tdef loc", "def loc"},
      {"trailing_blanks_kept", "def loc  ", "def loc  "},
      {"up_to_first_comma", "def loc, mas, otra", "def loc"},
      {"blank_before_comma_kept", "uno ,dos", "uno "},
      {"comma_first", ",resto", ""},
      {"empty", "", ""},
      {"only_blanks", "   ", ""},
      {"quoted", "\"hola, mundo\" resto", "hola, mundo"},
      {"quoted_after_blanks", "  \"x\"", "x"},
      {"quote_unclosed_runs_to_end", "\"sin cierre, sigue", "sin cierre, sigue"},
      {"empty_quotes", "\"\"", ""},
      {"quote_later_is_text", "dice \"hola\", y", "dice \"hola\""},
      {"inner_tab_kept", "a\tb", "a\tb"},
  };
  for (const auto& c : cases) EXPECT_EQ(lineinput::textAnswer(c.line), c.answer) << c.name;
}

// Zero stands both for a typed 0 and for no usable number. Unlike in textAnswer, a leading tab is
// not skipped, so "\t7" gives 0. 1e39 exceeds the single-precision limit of about 3.4e38 and gives
// 0, while 3e38 still fits.
TEST(NumberAnswer, Rules) {
  const struct {
    const char* name;
    std::string line;
    float value;
  } cases[] = {
      {"integer", "12", 12},
      {"leading_blanks", "   7", 7},
      {"leading_tab_is_not_a_blank", "\t7", 0},
      {"negative", "-3", -3},
      {"plus", "+4", 4},
      {"fraction", "0.6", 0.6f},
      {"fraction_without_zero", ".5", 0.5f},
      {"trailing_point", "3.", 3},
      {"exponent", "1.5e2", 150},
      {"capital_exponent", "2E3", 2000},
      {"negative_exponent", "25e-1", 2.5f},
      {"exponent_without_digits_not_taken", "3e", 3},
      {"exponent_sign_without_digits", "3e+x", 3},
      {"stops_at_junk", "12abc", 12},
      {"stops_at_comma", "5,6", 5},
      {"stops_at_blank", "1 2", 1},
      {"junk", "abc", 0},
      {"empty", "", 0},
      {"sign_only", "-", 0},
      {"point_only", ".", 0},
      {"blank_after_sign", "- 5", 0},
      {"too_large_for_single", "1e39", 0},
      {"large_but_fits", "3e38", 3e38f},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(lineinput::numberAnswer(c.line), c.value) << c.name;
}

// The break key ends the process inside readLine, so the death test runs it in a child process and
// checks the exit code there; the keys after it are not read.
TEST_F(LineInput, BreakKeyEndsTheProgram) {
  EXPECT_EXIT(
      {
        platform::scriptKeysForTest(
            "ab\x03"
            "cd\r");
        lineinput::readLine("? ");
      },
      ::testing::ExitedWithCode(130), "");
}

}  // namespace
