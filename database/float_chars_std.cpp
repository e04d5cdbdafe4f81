// Float conversions with <charconv> (see float_chars.h).
#include <charconv>

#include "database/float_chars.h"

namespace db {

// On kOk, *used may be less than the length given: from_chars stops at the first character that
// cannot continue the number.
FloatRead readFloat(const char* begin, const char* end, float* value, std::size_t* used) {
  if (readSmallWhole(begin, end, value)) {
    *used = static_cast<std::size_t>(end - begin);
    return FloatRead::kOk;
  }
  // When nothing converts, from_chars returns `begin`, so *used is 0; for a value out of range it
  // still counts the number's characters.
  auto [ptr, ec] = std::from_chars(begin, end, *value);
  *used = static_cast<std::size_t>(ptr - begin);
  if (ec == std::errc::result_out_of_range) return FloatRead::kOutOfRange;
  return ec == std::errc() ? FloatRead::kOk : FloatRead::kInvalid;
}

std::string shortestFloat(float magnitude, bool scientific) {
  char buffer[64];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                         scientific ? std::chars_format::scientific : std::chars_format::fixed);
  // to_chars writes no closing zero, so r.ptr alone marks where the text ends.
  return std::string(buffer, r.ptr);
}

}  // namespace db
