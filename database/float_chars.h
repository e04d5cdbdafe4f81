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

// The shortest decimal text that reads back as `magnitude` (not negative):
// in plain digits with a '.' where needed, or, with `scientific`, as
// mantissa, 'e', exponent sign and at least two exponent digits.
std::string shortestFloat(float magnitude, bool scientific);

}  // namespace db
