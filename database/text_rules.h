// The text and number rules of the world: the text-to-number rule, the
// number-to-text rule (placeText), the screen and file number form, and the
// exit-code rule (decodeExits).
#pragma once

#include <string>
#include <string_view>

#include "database/world.h"

namespace db {

// Text-to-number: skips leading blanks, takes an optional sign, digits and
// an optional decimal point and fraction, and stops at the first other
// character; 0 when there is no leading number. ("03", "3 ", " 3" give 3.)
// A value beyond the float range reads as an infinity of its sign, one too
// small for a float as 0.
Number textToNumber(std::string_view text);

// Reads the decimal number at the start of `text` after leading blanks:
// sign, digits, optional fraction and optional exponent (E or e, counted
// only when digits follow it: "5E" is 5 with "E" left over). Sets *ok to false
// (and returns 0) when there is none or it is not representable. `used`
// receives the characters taken, blanks included.
Number parseNumber(std::string_view text, bool* ok, std::size_t* used);

// The number form of running text and of the game file: a blank or "-",
// the digits, one trailing blank (5 -> " 5 ", -1 -> "-1 ", 0.5 -> " .5 ").
// Whole numbers below ten million in magnitude are plain digits. Any other
// value is the shortest decimal that reads back as the same float: below
// ten million in fixed form without a zero before the point (2.5 -> " 2.5 ",
// -0.25 -> "-.25 "), from ten million up in exponent form (1E+07,
// 1.2345678E+07). No reader gives infinities or NaN; should arithmetic
// make one, an infinity is written as the largest float of its sign and
// NaN as 0.
std::string numberText(Number n);

// The number-to-text rule for numbers held as text: the same form without
// the trailing blank (3 -> " 3", -1 -> "-1"), except that it never takes the
// exponent form, which the text-to-number rule cannot read back (1E7 ->
// " 10000000").
std::string placeText(Number n);

// The digits' part of the number-to-text form of a whole number a float
// holds exactly: `count` digits, the first being `first`, after a minus
// sign (`negative`) or a blank; one to seven of them, no leading zero, and
// a zero alone only after the blank. Readers that have already found the
// digits (a save file's places) ask this alone.
inline bool placeDigitsInForm(char first, std::size_t count, bool negative) {
  return count >= 1 && count <= 7 && (first != '0' || (count == 1 && !negative));
}

// The whole number n when `place` is exactly placeText(n) for a number a
// float holds exactly (a blank or a minus sign, then digits as
// placeDigitsInForm takes them), which is what taking, dropping and lobj
// leave; false for any other text. Inline: showing a location asks it of
// every object's place.
inline bool placeWhole(std::string_view place, long* n) {
  if (place.empty() || (place[0] != ' ' && place[0] != '-')) return false;
  bool negative = place[0] == '-';
  if (!placeDigitsInForm(place.size() > 1 ? place[1] : '\0', place.size() - 1, negative))
    return false;
  long whole = 0;
  for (std::size_t i = 1; i < place.size(); ++i) {
    if (place[i] < '0' || place[i] > '9') return false;
    whole = whole * 10 + (place[i] - '0');
  }
  *n = negative ? -whole : whole;
  return true;
}

// The four exits of an exit code: north = characters 1-2, east = 3-4,
// south = 5-6, west = the last two characters of the text, each by the
// text-to-number rule; a field beyond the end of the text is 0.
struct Exits {
  Number north = 0, east = 0, south = 0, west = 0;
};
Exits decodeExits(std::string_view code);

// The length of an exit code as the editor writes it: four fields of two.
constexpr std::size_t kExitCodeLength = 8;

// The field value that marks the location itself rather than an exit: in
// the north field an end location, in the south field a fatal one.
constexpr Number kMarkerField = 99;

// objectAt(O, L): the text-to-number value of the object's place equals L.
// Places in the number-to-text form (nearly all) are read inline: showing
// a location asks it of every object.
inline bool objectAt(const Object& object, Number location) {
  long n = 0;
  if (placeWhole(object.place, &n)) return static_cast<Number>(n) == location;
  return textToNumber(object.place) == location;
}

}  // namespace db
