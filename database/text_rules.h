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
Number textToNumber(std::string_view text);

// Reads the decimal number at the start of `text` after leading blanks:
// sign, digits, optional fraction and optional exponent. Sets *ok to false
// (and returns 0) when there is none or it is not representable. `used`
// receives the characters taken, blanks included.
Number parseNumber(std::string_view text, bool* ok, std::size_t* used);

// The number form of running text and of the game file: a blank or "-",
// the digits, one trailing blank (5 -> " 5 ", -1 -> "-1 ", 0.5 -> " .5 ").
std::string numberText(Number n);

// The number-to-text rule for numbers held as text: the same form without
// the trailing blank (3 -> " 3", -1 -> "-1").
std::string placeText(Number n);

// The four exits of an exit code: north = characters 1-2, east = 3-4,
// south = 5-6, west = the last two characters of the text, each by the
// text-to-number rule; a field beyond the end of the text is 0.
struct Exits {
  Number north = 0, east = 0, south = 0, west = 0;
};
Exits decodeExits(std::string_view code);

// objectAt(O, L): the text-to-number value of the object's place equals L.
bool objectAt(const Object& object, Number location);

}  // namespace db
