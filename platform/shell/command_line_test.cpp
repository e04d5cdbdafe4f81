// The command line parser: words, tails, both redirection forms, refused
// redirections, and the characters that must stay ordinary.
#include "platform/shell/command_line.h"

#include <gtest/gtest.h>

#include <random>

namespace platform::shell {
namespace {

// One input line and the full result expected of it. The rows fill the members by position, so the
// two flags at the end must stay in the order discard, bad.
struct LineCase {
  const char* name;
  std::string line;
  std::string word;
  std::string tail;
  std::vector<std::string> args;
  bool discard;
  bool bad;
};

// Refused lines still state their word and tail, because the parser goes on after a bad
// redirection: in "type x >nul >otro" the first target sets discard, the second sets bad, and
// "type" and "x" are still split off. The row with a NUL byte gives its length, 14 (6 before the
// NUL, the NUL, 7 after); without it the string would stop at the NUL and the cut would go
// untested.
const LineCase kLineCases[] = {
    {"empty", "", "", "", {}, false, false},
    {"only_blanks", " \t  ", "", "", {}, false, false},
    {"word_only", "vistal", "vistal", "", {}, false, false},
    {"word_keeps_case", "TyPe bosque.tlt", "TyPe", "bosque.tlt", {"bosque.tlt"}, false, false},
    {"leading_blanks_and_tabs", " \t copy  a\tb ", "copy", "a\tb", {"a", "b"}, false, false},
    {"nul_after_blank",
     "copy a.tlt b.tlt >nul",
     "copy",
     "a.tlt b.tlt",
     {"a.tlt", "b.tlt"},
     true,
     false},
    {"nul_spaced",
     "copy *.pcx c:vorn20 > nul",
     "copy",
     "*.pcx c:vorn20",
     {"*.pcx", "c:vorn20"},
     true,
     false},
    {"nul_upper_case", "copy a b >NUL", "copy", "a b", {"a", "b"}, true, false},
    {"nul_mixed_case_colon", "copy a b > Nul:", "copy", "a b", {"a", "b"}, true, false},
    {"nul_glued_to_word", "type x>nul", "type", "x", {"x"}, true, false},
    {"nul_tab_before_target", "type x >\tnul", "type", "x", {"x"}, true, false},
    {"nul_append_form", "type x >> nul", "type", "x", {"x"}, true, false},
    {"nul_in_the_middle", "copy a >nul b", "copy", "a b", {"a", "b"}, true, false},
    {"nul_before_word", ">nul copy a b", "copy", "a b", {"a", "b"}, true, false},
    {"to_a_file", "type x > salida.txt", "type", "x", {"x"}, false, true},
    {"to_nothing", "type x >", "type", "x", {"x"}, false, true},
    {"to_nul_like_name", "type x > nul.txt", "type", "x", {"x"}, false, true},
    {"nul_then_file", "type x >nul >otro", "type", "x", {"x"}, true, true},
    {"semicolon_is_a_character", "type a;reboot", "type", "a;reboot", {"a;reboot"}, false, false},
    {"pipe_is_a_character", "type a|reboot", "type", "a|reboot", {"a|reboot"}, false, false},
    {"and_and_is_a_character",
     "vistal a&&reboot",
     "vistal",
     "a&&reboot",
     {"a&&reboot"},
     false,
     false},
    {"dollar_paren_is_a_character",
     "vistal $(reboot)",
     "vistal",
     "$(reboot)",
     {"$(reboot)"},
     false,
     false},
    {"backquotes_are_characters",
     "vistal `reboot`",
     "vistal",
     "`reboot`",
     {"`reboot`"},
     false,
     false},
    {"quotes_are_characters", "type \"a b\"", "type", "\"a b\"", {"\"a", "b\""}, false, false},
    {"ends_at_line_feed", "type a\nmkdir b", "type", "a", {"a"}, false, false},
    {"ends_at_carriage_return", "type a\rmkdir b", "type", "a", {"a"}, false, false},
    {"ends_at_nul_byte", std::string("type a\0mkdir b", 14), "type", "a", {"a"}, false, false},
    {"redirection_behind_line_end_ignored", "type a\n> salida", "type", "a", {"a"}, false, false},
    {"cp850_bytes_kept",
     "type \xA4o\xA2.tlt",
     "type",
     "\xA4o\xA2.tlt",
     {"\xA4o\xA2.tlt"},
     false,
     false},
};

TEST(ParseCommandLine, Cases) {
  for (const LineCase& c : kLineCases) {
    // Names the row in a failure message, since the rows share the same five checks. These are
    // EXPECTs, so one wrong field hides neither the others nor the later rows.
    SCOPED_TRACE(c.name);
    ParsedLine p = parseCommandLine(c.line);
    EXPECT_EQ(p.word, c.word);
    EXPECT_EQ(p.tail, c.tail);
    EXPECT_EQ(p.args, c.args);
    EXPECT_EQ(p.discardOutput, c.discard);
    EXPECT_EQ(p.badRedirection, c.bad);
  }
}

// Random bytes: the parser must stay inside its input and hand back words
// and a tail that hold no separator, no line end and no redirection.
TEST(ParseCommandLine, RandomBytesKeepTheInvariants) {
  // The fixed seed gives the same lines on every run, so a failure can be repeated.
  std::mt19937 random(20);
  // Mostly bytes the parser treats specially, plus the letters of nul in mixed case, so that short
  // random lines often form redirections, good and bad. As a char array filled from a list it has
  // no terminating NUL, so sizeof is exactly the 14 choices.
  const char alphabet[] = {' ',  '\t', '>',  'n', 'U', 'l',    ':',
                           '\0', '\r', '\n', 'a', ';', '\x1A', '\xA4'};
  for (int round = 0; round < 20000; ++round) {
    std::string line;
    // Lengths run from 0 to 23, so the empty line is covered too.
    int length = static_cast<int>(random() % 24);
    for (int i = 0; i < length; ++i) line.push_back(alphabet[random() % sizeof alphabet]);
    ParsedLine p = parseCommandLine(line);
    SCOPED_TRACE(line);
    // The counts 6 and 4 here and below keep the NUL, and what follows it, in the searched sets; a
    // plain literal would end there and leave CR and LF unchecked.
    EXPECT_EQ(p.word.find_first_of(std::string(" \t>\0\r\n", 6)), std::string::npos);
    // Blanks are allowed here, unlike in the word: a tail may hold several arguments, and only its
    // two ends must be free of them.
    EXPECT_EQ(p.tail.find_first_of(std::string(">\0\r\n", 4)), std::string::npos);
    // front() and back() are undefined on an empty string, and an empty tail is a valid result.
    if (!p.tail.empty()) {
      EXPECT_FALSE(isCommandBlank(p.tail.front()));
      EXPECT_FALSE(isCommandBlank(p.tail.back()));
    }
    // Runs of blanks must not yield empty arguments. Line ends and `>` need no check here, as the
    // arguments are cut from the tail checked above.
    for (const std::string& arg : p.args) {
      EXPECT_FALSE(arg.empty());
      EXPECT_EQ(arg.find_first_of(" \t"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace platform::shell
