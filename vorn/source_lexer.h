// The words, numbers and texts of one line of a world's source (UTF-8).
//
// Outside texts, blanks and tabs separate tokens and "#" starts a comment
// that runs to the end of the line. A text is one or more pieces, written
// with or without blanks between them: "..." (a double quote inside written
// twice; a tab is taken as it is, other control characters are not) and
// <N>, the byte N (0..255) of code page 850; a letter followed by a
// combining accent (U+0301...) inside quotes is taken as the accented
// letter. A word is a run of letters; a name is "@" and a run of letters
// (of any alphabet, accented ones included, a letter and its combining
// accent taken as the accented letter), digits and "_"; a number
// starts with a digit, a sign or a point and is read by the game file's
// number rule (sign, digits, fraction, exponent).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "database/world.h"

namespace vorn::source {

struct Token {
  enum Kind { kWord, kNumber, kText, kName } kind = kWord;
  std::size_t pos = 0;  // byte offset in the line
  std::size_t end = 0;  // byte offset just past it
  std::string text;     // a word or name as written (UTF-8, "@" included), a text in CP850
  db::Number number = 0;
};

// A fault at byte offset `pos` of the line; `text` is Spanish, CP850.
struct LexError {
  std::size_t pos = 0;
  std::string text;
};

// Splits `line` (without its line end) into `tokens`. Every fault is added
// to `errors`; a line with a fault yields no tokens past it. `comment`,
// when given, receives the offset of the "#" that starts the line's
// comment (npos for none, or when a fault stopped the reading before it).
void lexLine(std::string_view line, std::vector<Token>& tokens, std::vector<LexError>& errors,
             std::size_t* comment = nullptr);

// A character a name may hold after its "@".
bool isNameCharacter(char32_t c);

// The column (from 1) of byte offset `pos`: characters, not bytes.
int columnOf(std::string_view line, std::size_t pos);

// A word or other UTF-8 fragment for an error text: CP850, with '?' for a
// character that has none, and cut to a readable length.
std::string quotedFragment(std::string_view utf8);

}  // namespace vorn::source
