// The text and number rules of the world.
#include "database/text_rules.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "database/float_chars.h"

namespace db {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Where the decimal number at `start` ends: optional sign, digits, optional
// point and fraction, and (when `withExponent`) an exponent that counts only
// when digits follow its marker. `digits` tells whether any mantissa digit
// was seen.
struct NumberSpan {
  std::size_t end = 0;
  bool digits = false;
};

NumberSpan scanNumber(std::string_view text, std::size_t start, bool withExponent) {
  NumberSpan span;
  std::size_t i = start;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  while (i < text.size() && isDigit(text[i])) {
    span.digits = true;
    ++i;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) {
      span.digits = true;
      ++i;
    }
  }
  if (withExponent && span.digits && i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && isDigit(text[j])) {
      while (j < text.size() && isDigit(text[j])) ++j;
      i = j;
    }
  }
  span.end = i;
  return span;
}

// The power of ten just above the first significant digit of a decimal
// mantissa with optional exponent ("123" -> 3, ".05" -> -1, "1e5" -> 6),
// saturating for absurd exponents. Only called for a non-zero value.
long long decimalMagnitude(const char* p, const char* end) {
  long long whole = 0, leadingZeros = 0;
  bool significant = false;
  while (p < end && isDigit(*p)) {
    if (*p != '0') significant = true;
    if (significant) ++whole;
    ++p;
  }
  if (p < end && *p == '.') {
    ++p;
    while (p < end && isDigit(*p)) {
      if (*p != '0') significant = true;
      if (!significant) ++leadingZeros;
      ++p;
    }
  }
  long long exponent = 0;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    while (p < end && isDigit(*p)) {
      if (exponent < 1000000) exponent = exponent * 10 + (*p - '0');
      ++p;
    }
    if (negative) exponent = -exponent;
  }
  return (whole > 0 ? whole : -leadingZeros) + exponent;
}

// Converts the scanned characters (which hold at least one digit) to the
// nearest float. `overflow` is set when the value lies beyond the float
// range; it then reads as infinity with its sign. Values too small for a
// float read as zero.
Number convertSpan(std::string_view text, std::size_t start, const NumberSpan& span,
                   bool* overflow) {
  *overflow = false;
  std::size_t first = start;
  bool negative = false;
  if (text[first] == '+' || text[first] == '-') {
    negative = text[first] == '-';
    ++first;  // readFloat takes no sign; we apply it ourselves
  }
  float value = 0.0f;
  const char* begin = text.data() + first;
  const char* end = text.data() + span.end;
  // readFloat rounds to the nearest float and takes ".5" and "5." as they
  // are, whatever the locale's decimal point.
  std::size_t used = 0;
  FloatRead read = readFloat(begin, end, &value, &used);
  if (read == FloatRead::kOutOfRange) {
    // Out of range is either overflow or underflow: the decimal position
    // of the first significant digit, moved by the exponent, tells which.
    bool big = decimalMagnitude(begin, end) > 0;
    if (big) {
      *overflow = true;
      value = std::numeric_limits<float>::infinity();
    } else {
      value = 0.0f;
    }
  } else if (read != FloatRead::kOk || begin + used != end) {
    value = 0.0f;  // cannot happen for a scanned span; keep a defined value
  }
  if (negative) value = -value;
  if (value == 0.0f) value = 0.0f;  // no negative zero in the world
  return value;
}

std::size_t skipBlanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  return i;
}

// The digits of a number that is not a whole number below ten million: the
// shortest decimal that reads back as the same float, in exponent form from
// ten million up when `exponentForm` is set, in plain digits otherwise.
std::string otherDigits(float magnitude, bool exponentForm) {
  if (exponentForm && magnitude >= 1e7f) {
    std::string s = shortestFloat(magnitude, true);
    for (char& c : s)
      if (c == 'e') c = 'E';
    return s;
  }
  std::string s = shortestFloat(magnitude, false);
  if (s.size() > 1 && s[0] == '0' && s[1] == '.') s.erase(0, 1);
  return s;
}

}  // namespace

Number textToNumber(std::string_view text) {
  std::size_t start = skipBlanks(text);
  // Object places (" 12") and exit codes are mostly plain location
  // numbers: those are read at once (showing a location reads every
  // object's place).
  Number whole = 0;
  if (readSmallWhole(text.data() + start, text.data() + text.size(), &whole)) return whole;
  NumberSpan span = scanNumber(text, start, false);
  if (!span.digits) return 0.0f;
  bool overflow = false;
  return convertSpan(text, start, span, &overflow);
}

Number parseNumber(std::string_view text, bool* ok, std::size_t* used) {
  std::size_t start = skipBlanks(text);
  NumberSpan span = scanNumber(text, start, true);
  if (!span.digits) {
    if (ok) *ok = false;
    if (used) *used = start;
    return 0.0f;
  }
  bool overflow = false;
  Number value = convertSpan(text, start, span, &overflow);
  if (ok) *ok = !overflow;
  if (used) *used = span.end;
  return overflow ? 0.0f : value;
}

namespace {

// The sign position and the digits (see otherDigits for `exponentForm`).
std::string signedDigits(Number n, bool exponentForm) {
  if (std::isnan(n)) n = 0.0f;
  if (std::isinf(n)) {
    n = std::copysign(std::numeric_limits<float>::max(), n);
  }
  std::string text(1, n < 0 ? '-' : ' ');
  float magnitude = std::fabs(n);
  if (magnitude < 1e7f && magnitude == std::floor(magnitude)) {
    char buffer[16];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long>(magnitude));
    text.append(buffer, r.ptr);
  } else {
    text += otherDigits(magnitude, exponentForm);
  }
  return text;
}

}  // namespace

// A place is read back by the text-to-number rule, which takes no
// exponent: " 1E+07" would read as 1, so large numbers keep plain digits.
std::string placeText(Number n) { return signedDigits(n, false); }

std::string numberText(Number n) {
  std::string text = signedDigits(n, true);
  text += ' ';
  return text;
}

Exits decodeExits(std::string_view code) {
  // A field beyond the end of the text is empty and so gives 0.
  auto field = [code](std::size_t from) {
    return from < code.size() ? textToNumber(code.substr(from, 2)) : 0.0f;
  };
  Exits exits;
  exits.north = field(0);
  exits.east = field(2);
  exits.south = field(4);
  exits.west = textToNumber(code.size() > 2 ? code.substr(code.size() - 2) : code);
  return exits;
}

}  // namespace db
