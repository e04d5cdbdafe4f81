// DOS 8.3 wildcard matching and the names a wildcard copy target gives.
#include "platform/shell/dos_wildcard.h"

#include <gtest/gtest.h>

namespace platform::shell {
namespace {

struct MatchCase {
  const char* pattern;
  const char* fileName;
  bool matches;
};

// A name is cut at its last dot and the two parts are matched apart. "*" alone asks for an empty
// extension, so it takes "bosque" and refuses "bosque.tlt", while the second star of "*.*" also
// accepts a missing extension. "a.b.*" takes "a.b.c" (parts "a.b" and "c") but not "a.b", whose
// parts are "a" and "b".
const MatchCase kMatchCases[] = {
    {"*.pcx", "bosque1.pcx", true},
    {"*.pcx", "BOSQUE2.PCX", true},
    {"*.PCX", "bosque1.pcx", true},
    {"*.pcx", "bosque.tlt", false},
    {"*.pcx", "pcx", false},
    {"*.pcx", "a.pcx.bak", false},
    {"bosque.*", "bosque", true},
    {"bosque.*", "bosque.tlt", true},
    {"bosque.*", "BOSQUE.TLT", true},
    {"bosque.*", "bosque1.pcx", false},
    {"bosque.*", "bosquex", false},
    {"*", "bosque", true},
    {"*", "bosque.tlt", false},
    {"*.*", "bosque", true},
    {"*.*", "bosque.tlt", true},
    {"b?sque", "bosque", true},
    {"b?sque", "bsque", false},
    {"bosque?.pcx", "bosque1.pcx", true},
    {"bosque?.pcx", "bosque12.pcx", false},
    // `?` at the end of a part also matches the blank padding of 8.3 names.
    {"bosque?.pcx", "bosque.pcx", true},
    {"a.t??", "a.t", true},
    // DOS ignores whatever follows `*` within its part.
    {"bo*que.tlt", "bosque.tlt", true},
    {"bo*que.tlt", "boxxx.tlt", true},
    {"*.t*", "bosque.tlt", true},
    {"*.t*", "bosque", false},
    {"a.b.*", "a.b.c", true},
    {"a.b.*", "a.b", false},
    {"bosque.tlt", "bosque.tlt", true},
    {"bosque.tlt", "bosque.tl", false},
    // CP850 capitals and small letters: "CA\xA5ON.*" is "CAÑON.*".
    {"CA\xA5ON.*", "ca\xA4on.tlt", true},
    {"\x90*.txt", "\x82l.txt", true},
    {"ca\xA4on.*", "canon.tlt", false},
};

TEST(MatchesDosPattern, Cases) {
  for (const MatchCase& c : kMatchCases) {
    // The rows share one expectation, so the trace tells which row failed.
    SCOPED_TRACE(std::string(c.pattern) + " ~ " + c.fileName);
    EXPECT_EQ(matchesDosPattern(c.pattern, c.fileName), c.matches);
  }
}

struct TargetCase {
  const char* pattern;
  const char* fileName;
  const char* result;
};

const TargetCase kTargetCases[] = {
    {"*.bak", "bosque.tlt", "bosque.bak"},  {"*.bak", "bosque", "bosque.bak"},
    {"nuevo.*", "bosque.tlt", "nuevo.tlt"}, {"nuevo.*", "bosque", "nuevo"},
    {"*.*", "bosque.tlt", "bosque.tlt"},    {"x?????.pcx", "bosque.pcx", "xosque.pcx"},
    {"??.*", "bosque.pcx", "bo.pcx"},       {"a????.t", "ab.tlt", "ab.t"},
    {"fijo.txt", "bosque.tlt", "fijo.txt"},
};

TEST(ApplyDosTargetPattern, Cases) {
  for (const TargetCase& c : kTargetCases) {
    SCOPED_TRACE(std::string(c.pattern) + " <- " + c.fileName);
    EXPECT_EQ(applyDosTargetPattern(c.pattern, c.fileName), c.result);
  }
}

// A drive colon and a backslash are plain text here, and an empty name has no wildcard.
TEST(HasDosWildcard, StarAndQuestionMarkOnly) {
  EXPECT_TRUE(hasDosWildcard("*.pcx"));
  EXPECT_TRUE(hasDosWildcard("a?"));
  EXPECT_FALSE(hasDosWildcard("c:vorn20\\bosque.tlt"));
  EXPECT_FALSE(hasDosWildcard(""));
}

}  // namespace
}  // namespace platform::shell
