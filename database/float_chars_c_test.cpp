// The C library's float conversions (the browser build's) against
// <charconv> (the native build's): the same text for every kind of float
// the number rules write, the same value for every text they read.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "database/float_chars.h"

namespace db {
namespace {

// Checks shortestFloat and readFloat against std::to_chars and std::from_chars, called here
// directly so that they serve as the reference. One test formats a list of chosen floats and then
// 20000 random bit patterns both ways and compares the texts. The other reads a table of texts and
// compares the outcome, the value and the number of characters used.
std::string charconvText(float f, bool scientific) {
  char buffer[64];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, f,
                         scientific ? std::chars_format::scientific : std::chars_format::fixed);
  return std::string(buffer, r.ptr);
}

TEST(FloatCharsCTest, WritesWhatCharconvWrites) {
  const float fixedCases[] = {0.5f,  0.1f,        1.25f,        3.14159f, 12345.678f,
                              1e7f,  16777217.0f, 123456789.0f, 1e20f,    3.4e38f,
                              1e-3f, 7e-10f,      0.0f,         99.99f,   1.0e-45f};
  for (float f : fixedCases) {
    EXPECT_EQ(shortestFloat(f, false), charconvText(f, false)) << "fixed " << f;
    EXPECT_EQ(shortestFloat(f, true), charconvText(f, true)) << "scientific " << f;
  }
  std::mt19937 random(2026);
  // 0x7F7FFFFF is the largest finite float's bit pattern, so the range holds zero, subnormals and
  // normal positives but no infinity, NaN or negative.
  std::uniform_int_distribution<uint32_t> bits(0, 0x7F7FFFFF);
  for (int i = 0; i < 20000; ++i) {
    uint32_t b = bits(random);
    float f;
    std::memcpy(&f, &b, sizeof f);
    // ASSERT stops at the first mismatch instead of reporting thousands.
    ASSERT_EQ(shortestFloat(f, true), charconvText(f, true)) << "scientific bits " << b;
    if (f < 1e12f && f > 1e-6f) {
      ASSERT_EQ(shortestFloat(f, false), charconvText(f, false)) << "fixed bits " << b;
    }
  }
}

TEST(FloatCharsCTest, ReadsWhatCharconvReads) {
  struct Case {
    const char* text;
    FloatRead expected;
  };
  const Case cases[] = {
      {"5", FloatRead::kOk},
      {".5", FloatRead::kOk},
      {"5.", FloatRead::kOk},
      {"0.1", FloatRead::kOk},
      {"1e10", FloatRead::kOk},
      {"2.5E-3", FloatRead::kOk},
      {"16777217", FloatRead::kOk},
      {"3.4028235e38", FloatRead::kOk},
      {"1e39", FloatRead::kOutOfRange},
      {"1e-50", FloatRead::kOutOfRange},
      {"123456789012345678901234567890", FloatRead::kOk},
  };
  for (const Case& c : cases) {
    float value = -1.0f;
    std::size_t used = 0;
    const char* end = c.text + std::strlen(c.text);
    FloatRead read = readFloat(c.text, end, &value, &used);
    EXPECT_EQ(read, c.expected) << c.text;
    // On a range error std::from_chars leaves its target unchanged, so there is no reference value
    // to compare.
    if (c.expected != FloatRead::kOk) continue;
    float expected = 0.0f;
    std::from_chars(c.text, end, expected);
    EXPECT_EQ(value, expected) << c.text;
    EXPECT_EQ(used, std::strlen(c.text)) << c.text;
  }
}

}  // namespace
}  // namespace db
