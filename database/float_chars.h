// Floats to and from decimal text, independent of the locale: the number
// rules' one conversion. The C++ library's <charconv> does it where the
// toolchain has floating-point charconv (float_chars_std.cpp, the native
// build); the browser toolchain's library lacks it, so there the C
// library does it in its C locale (float_chars_c.cpp). A test checks the
// two agree.
#pragma once

#include <string>

namespace db {

// What readFloat found.
enum class FloatRead { kOk, kOutOfRange, kInvalid };

// Reads [begin, end) (digits with at most one '.', an optional exponent,
// no sign) as the nearest float into *value; *used receives how many
// characters were taken. kOutOfRange when the value lies beyond the float
// range either way (*value is then unspecified).
FloatRead readFloat(const char* begin, const char* end, float* value, std::size_t* used);

// Reads [begin, end) into *value when it is one to seven digits and
// nothing else: a whole number below ten million, which a float holds
// exactly, so no rounding is needed. Location and object numbers are
// such numbers, and they are most of what game and save files hold, so
// both readFloat conversions try this first. False, *value untouched,
// for anything else.
inline bool readSmallWhole(const char* begin, const char* end, float* value) {
  if (begin == end || end - begin > 7) return false;
  long n = 0;
  for (const char* p = begin; p < end; ++p) {
    if (*p < '0' || *p > '9') return false;
    n = n * 10 + (*p - '0');
  }
  *value = static_cast<float>(n);
  return true;
}

// The shortest decimal text that reads back as `magnitude` (not negative):
// in plain digits with a '.' where needed, or, with `scientific`, as
// mantissa, 'e', exponent sign and at least two exponent digits.
std::string shortestFloat(float magnitude, bool scientific);

}  // namespace db
