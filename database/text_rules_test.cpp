// Tests of the text-to-number rule, the number reader, the number forms,
// the exit-code rule and objectAt.
#include "database/text_rules.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "database/game_file.h"

namespace db {
namespace {

// Holds the number and exit rules to exact results, mostly through tables of cases walked in a
// loop, where SCOPED_TRACE puts the row's name into a failure. Reading and writing are first
// tested apart, then joined in round trips: placeText output goes back through textToNumber,
// objectAt and placeWhole, and numberText output through the game file's ItemReader. Floats are
// compared without a tolerance, because the rules promise the nearest float on reading and a text
// that gives back the same float on writing.
constexpr float kInf = std::numeric_limits<float>::infinity();

// The text is an owning string, since the out-of-range rows are built by joining runs of zeros.
struct TextToNumberCase {
  const char* name;
  std::string text;
  Number expected;
};

// The two ends of the float range are told apart by decimal position: 1 with fifty zeros has 51
// whole digits, a positive magnitude, so it becomes infinity, while sixty zeros after the point
// give -60 and so 0.
TEST(TextToNumber, FollowsTheRule) {
  const TextToNumberCase cases[] = {
      {"empty", "", 0},
      {"blanks only", "    ", 0},
      {"letters", "norte", 0},
      {"leading zero", "03", 3},
      {"trailing blank", "3 ", 3},
      {"leading blank", " 3", 3},
      {"minus", "-1", -1},
      {"plus", "+4", 4},
      {"fraction", "2.5", 2.5f},
      {"fraction without whole part", ".5", 0.5f},
      {"point without fraction", "5.", 5},
      {"stops at a letter", "12abc", 12},
      {"no exponent: E stops the number", "1E5", 1},
      {"sign alone", "-", 0},
      {"blank after the sign stops it", "- 3", 0},
      {"second point stops it", "1.2.3", 1.2f},
      {"two exit fields read as one text", "0203", 203},
      {"too large for a float", "1" + std::string(50, '0'), kInf},
      {"too large and negative", "-1" + std::string(50, '0'), -kInf},
      {"too small for a float", "." + std::string(60, '0') + "1", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(textToNumber(c.text), c.expected);
  }
}

TEST(TextToNumber, NegativeZeroReadsAsPlainZero) {
  // The sign bit has to be asked for directly: -0.0f == 0.0f holds, and numberText writes " 0 "
  // for both, so neither an equality check nor the text below would notice a negative zero.
  EXPECT_FALSE(std::signbit(textToNumber("-0")));
  EXPECT_EQ(numberText(textToNumber("-0")), " 0 ");
}

// `used` counts from the start of the text, so two blanks and "-2.5e-1" make 9. Without any digit
// it covers the leading blanks alone; on overflow it still covers the whole number.
struct ParseNumberCase {
  const char* name;
  const char* text;
  bool ok;
  Number expected;
  std::size_t used;
};

// The long mantissa has its 1 at the 42nd decimal, so E+45 brings it to 1000: range must be judged
// after the exponent is applied.
TEST(ParseNumber, ReadsSignDigitsFractionAndExponent) {
  const ParseNumberCase cases[] = {
      {"whole", "42", true, 42, 2},
      {"blanks first are counted as used", "   7", true, 7, 4},
      {"exponent with sign", "1E+07", true, 1e7f, 5},
      {"small e", "25e-1", true, 2.5f, 5},
      {"everything", "  -2.5e-1 rest", true, -0.25f, 9},
      {"marker without digits is left", "5E", true, 5, 1},
      {"marker with a sign only is left", "5E+", true, 5, 1},
      {"stops at a letter", "3x", true, 3, 1},
      {"letters", "abc", false, 0, 0},
      {"empty", "", false, 0, 0},
      {"point alone", ".", false, 0, 0},
      {"sign alone", "-", false, 0, 0},
      {"overflow is not representable", "1E39", false, 0, 4},
      {"absurd exponent", "1E999999999999", false, 0, 14},
      {"underflow reads as zero", "1E-60", true, 0, 5},
      {"long mantissa", "0.000000000000000000000000000000000000000001E+45", true, 1000, 48},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both outputs start with values the row does not expect, so a call that leaves one unwritten
    // fails.
    bool ok = !c.ok;
    std::size_t used = 999;
    Number n = parseNumber(c.text, &ok, &used);
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(n, c.expected);
    EXPECT_EQ(used, c.used);
  }
}

struct NumberFormCase {
  const char* name;
  Number number;
  const char* text;
};

// The form changes between 9999999 and 1e7: whole numbers below ten million are printed as
// integers, anything from there up takes the exponent form.
TEST(NumberText, WritesTheNumberForm) {
  const NumberFormCase cases[] = {
      {"zero", 0, " 0 "},
      {"negative zero", -0.0f, " 0 "},
      {"one digit", 5, " 5 "},
      {"minus one", -1, "-1 "},
      {"largest plain", 9999999, " 9999999 "},
      {"largest plain negative", -9999999, "-9999999 "},
      {"half", 0.5f, " .5 "},
      {"negative quarter", -0.25f, "-.25 "},
      {"two and a half", 2.5f, " 2.5 "},
      {"point six", 0.6f, " .6 "},
      {"tiny fraction", 1e-10f, " .0000000001 "},
      {"ten million", 1e7f, " 1E+07 "},
      {"eight digits", 12345678, " 1.2345678E+07 "},
      {"two to the 24", 16777216, " 1.6777216E+07 "},
      {"huge negative", -3e20f, "-3E+20 "},
      {"largest float", std::numeric_limits<float>::max(), " 3.4028235E+38 "},
      {"infinity saturates", kInf, " 3.4028235E+38 "},
      {"NaN writes zero", std::numeric_limits<float>::quiet_NaN(), " 0 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(numberText(c.number), c.text);
  }
}

TEST(PlaceText, HasNoTrailingBlank) {
  EXPECT_EQ(placeText(3), " 3");
  EXPECT_EQ(placeText(-1), "-1");
  EXPECT_EQ(placeText(0), " 0");
  EXPECT_EQ(placeText(98), " 98");
}

// A place is read back by the text-to-number rule, which knows no exponent,
// so a large location number must be stored in plain digits: " 1E+07"
// would put the object at location 1.
TEST(PlaceText, ReadsBackAsTheSameLocation) {
  const NumberFormCase cases[] = {
      {"ten million", 1e7f, " 10000000"},
      {"eight digits", 12345678, " 12345678"},
      {"two to the 30, negative", -1073741824.0f, "-1073741824"},
      {"fraction", 2.5f, " 2.5"},
      {"small fraction", 0.25f, " .25"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(placeText(c.number), c.text);
    EXPECT_EQ(textToNumber(placeText(c.number)), c.number);
    Object object;
    object.place = placeText(c.number);
    // None of these places passes placeWhole, having more than seven digits or a point, so this
    // exercises the textToNumber branch of objectAt.
    EXPECT_TRUE(objectAt(object, c.number));
  }
}

// placeWhole answers exactly for the texts placeText gives for whole
// numbers, so a place written as its number comes back as the same text.
TEST(PlaceWhole, KnowsExactlyTheFormsPlaceTextGives) {
  // Seven digits is the longest form placeWhole takes, hence the limits of both signs; a zero is
  // taken only after a blank.
  for (long n : {0L, 1L, -1L, 42L, -9999999L, 9999999L, 32767L}) {
    long back = 12345;
    ASSERT_TRUE(placeWhole(placeText(static_cast<Number>(n)), &back)) << n;
    EXPECT_EQ(back, n);
  }
  // " 12345678" is what placeText writes for that number, yet it has eight digits and is left to
  // the slower reading. "-0" is refused because placeText gives " 0" for either zero.
  for (const char* other :
       {"", " ", "-", "5", " 05", "-0", " -1", " 1a", " 12345678", "  3", " 2.5", "-01"}) {
    long back = 0;
    EXPECT_FALSE(placeWhole(other, &back)) << '"' << other << '"';
  }
}

// Every finite float written in the number form reads back as the same
// float through the game file's number item reader.
TEST(NumberText, EveryFormReadsBackAsTheSameFloat) {
  int checked = 0;
  // The counter is 64 bits wide because a 32-bit one would wrap and never pass the limit. The odd
  // stride varies the low mantissa bits along with sign and exponent, in about 65,550 samples.
  for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 65521) {
    float x = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    if (!std::isfinite(x)) continue;
    std::string text = numberText(x) + "\r\n";
    ItemReader reader{text, 0};
    Number back = 1.0f;
    ASSERT_TRUE(reader.readNumber(back)) << text;
    // Zero is compared by value, as its written form carries no sign; other floats must match bit
    // for bit.
    if (x == 0) {
      EXPECT_EQ(back, 0.0f) << text;
    } else {
      EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(x)) << text;
    }
    EXPECT_TRUE(reader.atEnd()) << text;
    ++checked;
  }
  // About one pattern in 256 is infinite or NaN and skipped, so a lower count means the loop
  // missed part of the range.
  EXPECT_GT(checked, 60000);
}

struct ExitsCase {
  const char* name;
  const char* code;
  Number north, east, south, west;
};

// Short codes show how the fields overlap: "123" gives north "12", east the lone "3", and west the
// last two characters, "23". In ten characters the seventh and eighth are read by no field.
TEST(DecodeExits, FollowsTheExitCodeRule) {
  const ExitsCase cases[] = {
      {"full code", "02000304", 2, 0, 3, 4},
      {"west is the last two of a short code", "0100", 1, 0, 0, 0},
      {"west repeats east in four characters", "0102", 1, 2, 0, 2},
      {"empty code", "", 0, 0, 0, 0},
      {"one character is north and west", "5", 5, 0, 0, 5},
      {"two characters", "07", 7, 0, 0, 7},
      {"three characters", "123", 12, 3, 0, 23},
      {"six characters", "010203", 1, 2, 3, 3},
      {"longer code takes its last two for west", "0102030405", 1, 2, 3, 5},
      {"end and fatal marks", "99009900", 99, 0, 99, 0},
      {"blanks in fields", " 3 4    ", 3, 4, 0, 0},
      {"letters give 0", "xx02yy03", 0, 2, 0, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Exits e = decodeExits(c.code);
    EXPECT_EQ(e.north, c.north);
    EXPECT_EQ(e.east, c.east);
    EXPECT_EQ(e.south, c.south);
    EXPECT_EQ(e.west, c.west);
  }
}

// " 3", " 4" and " 12" are answered by placeWhole, the others by textToNumber. An empty place
// reads as 0, so it matches no numbered location but would equal location 0.
TEST(ObjectAt, ComparesThePlaceAsANumber) {
  struct Case {
    const char* name;
    const char* place;
    Number location;
    bool at;
  } cases[] = {
      {"stored place", " 3", 3, true},
      {"leading zero", "03", 3, true},
      {"trailing blank", "3 ", 3, true},
      {"other location", " 4", 3, false},
      {"empty place is at no location", "", 1, false},
      {"two-digit place", " 12", 12, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Object object;
    object.place = c.place;
    EXPECT_EQ(objectAt(object, c.location), c.at);
  }
}

}  // namespace
}  // namespace db
