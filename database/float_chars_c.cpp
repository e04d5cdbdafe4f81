// Float conversions with the C library, for toolchains whose C++ library
// has no floating-point charconv (see float_chars.h). The programs built
// this way never set a locale, so the C library reads and writes '.'.
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "database/float_chars.h"

namespace db {

FloatRead readFloat(const char* begin, const char* end, float* value, std::size_t* used) {
  if (readSmallWhole(begin, end, value)) {
    *used = static_cast<std::size_t>(end - begin);
    return FloatRead::kOk;
  }
  std::string text(begin, end);
  char* stop = nullptr;
  errno = 0;
  *value = std::strtof(text.c_str(), &stop);
  *used = static_cast<std::size_t>(stop - text.c_str());
  if (*used == 0) return FloatRead::kInvalid;
  // ERANGE for a tiny value that still reads as a subnormal is no
  // overflow or underflow to zero; <charconv> gives such values as well.
  if (errno == ERANGE && (*value == 0.0f || *value > 3.4e38f)) return FloatRead::kOutOfRange;
  return FloatRead::kOk;
}

std::string shortestFloat(float magnitude, bool scientific) {
  // The fewest digits that read back as the same float: printf rounds
  // correctly, so the first precision that reads back is the shortest and
  // the nearest of its length.
  char buffer[64];
  for (int precision = 0; precision < 60; ++precision) {
    std::snprintf(buffer, sizeof buffer, scientific ? "%.*e" : "%.*f", precision,
                  static_cast<double>(magnitude));
    if (std::strtof(buffer, nullptr) == magnitude) break;
  }
  return buffer;
}

}  // namespace db
