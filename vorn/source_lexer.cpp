#include "vorn/source_lexer.h"

#include <cstdio>

#include "database/text_rules.h"
#include "platform/cp850.h"
#include "platform/text_fill.h"
#include "vorn/messages.h"

namespace vorn::source {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// What ends a word or a number: a blank, a comment or the start of a text.
bool endsRun(char c) { return isBlank(c) || c == '#' || c == '"' || c == '<'; }

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool startsNumber(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.'; }

// The letter `base` with the combining accent `mark` as one character, or
// 0 when code page 850 has no such letter.
char32_t composed(char32_t base, char32_t mark) {
  struct Accent {
    char32_t mark;
    const char* bases;
    const char32_t* letters;
  };
  static const char32_t kGrave[] = {0xC0, 0xC8, 0xCC, 0xD2, 0xD9, 0xE0, 0xE8, 0xEC, 0xF2, 0xF9};
  static const char32_t kAcute[] = {0xC1, 0xC9, 0xCD, 0xD3, 0xDA, 0xDD,
                                    0xE1, 0xE9, 0xED, 0xF3, 0xFA, 0xFD};
  static const char32_t kCircumflex[] = {0xC2, 0xCA, 0xCE, 0xD4, 0xDB,
                                         0xE2, 0xEA, 0xEE, 0xF4, 0xFB};
  static const char32_t kTilde[] = {0xC3, 0xD1, 0xD5, 0xE3, 0xF1, 0xF5};
  static const char32_t kDiaeresis[] = {0xC4, 0xCB, 0xCF, 0xD6, 0xDC, 0xE4,
                                        0xEB, 0xEF, 0xF6, 0xFC, 0xFF};
  static const char32_t kRing[] = {0xC5, 0xE5};
  static const char32_t kCedilla[] = {0xC7, 0xE7};
  static const Accent kAccents[] = {
      {0x300, "AEIOUaeiou", kGrave},
      {0x301, "AEIOUYaeiouy", kAcute},
      {0x302, "AEIOUaeiou", kCircumflex},
      {0x303, "ANOano", kTilde},
      {0x308, "AEIOUaeiouy", kDiaeresis},
      {0x30A, "Aa", kRing},
      {0x327, "Cc", kCedilla},
  };
  if (base >= 0x80) return 0;
  for (const Accent& accent : kAccents) {
    if (accent.mark != mark) continue;
    for (int i = 0; accent.bases[i] != 0; ++i)
      if (static_cast<char32_t>(accent.bases[i]) == base) return accent.letters[i];
  }
  return 0;
}

std::string codePoint(char32_t c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

// One "..." piece from the quote at `i`; appends its bytes. False when the
// piece has a fault (reported); `i` then stands past what was read.
bool quotedPiece(std::string_view line, std::size_t& i, std::string& out,
                 std::vector<LexError>& errors) {
  std::size_t open = i;
  std::size_t k = i + 1;
  bool ok = true;
  for (;;) {
    if (k >= line.size()) {
      errors.push_back({open, msg::kSourceUnclosedText});
      i = k;
      return false;
    }
    if (line[k] == '"') {
      if (k + 1 < line.size() && line[k + 1] == '"') {
        out += '"';
        k += 2;
        continue;
      }
      i = k + 1;
      return ok;
    }
    platform::Utf8Step step = platform::decodeUtf8(line.substr(k));
    if (step.kind != platform::Utf8Step::kChar) {
      errors.push_back({k, msg::kSourceBadUtf8});
      i = line.size();
      return false;
    }
    char32_t c = step.character;
    // A letter typed as letter and accent (as some editors and keyboards
    // write it) is the accented letter of code page 850.
    platform::Utf8Step next = platform::decodeUtf8(line.substr(k + step.length));
    if (next.kind == platform::Utf8Step::kChar) {
      if (char32_t letter = composed(c, next.character)) {
        c = letter;
        k += next.length;
      }
    }
    if (c == '\t') {
      out += '\t';
    } else if (c < 32 || c == 127) {
      errors.push_back(
          {k, platform::fillText(msg::kSourceControlInText, {codePoint(c), static_cast<int>(c)})});
      ok = false;
    } else {
      int byte = platform::unicodeToCp850(c);
      if (byte < 0) {
        errors.push_back({k, platform::fillText(msg::kSourceNoCp850, {codePoint(c)})});
        ok = false;
      } else {
        out += static_cast<char>(byte);
      }
    }
    k += step.length;
  }
}

// One <N> piece from the '<' at `i`.
bool bytePiece(std::string_view line, std::size_t& i, std::string& out,
               std::vector<LexError>& errors) {
  std::size_t k = i + 1;
  int value = 0;
  int digits = 0;
  // Stopping at four digits keeps the value at 9999 at most, so it cannot overflow, and still lets
  // the check below refuse more than three digits: <0065> is a fault.
  while (k < line.size() && line[k] >= '0' && line[k] <= '9' && digits < 4) {
    value = value * 10 + (line[k] - '0');
    ++digits;
    ++k;
  }
  if (digits == 0 || digits > 3 || k >= line.size() || line[k] != '>' || value > 255) {
    errors.push_back({i, msg::kSourceBadByte});
    i = line.size();
    return false;
  }
  out += static_cast<char>(value);
  i = k + 1;
  return true;
}

// A text from the piece at `i`: its pieces up to the first thing that is
// not one.
bool textToken(std::string_view line, std::size_t& i, Token& token, std::vector<LexError>& errors) {
  bool ok = true;
  bool any = false;
  for (;;) {
    // Looks ahead with j so that i stays at the end of the last piece when no other follows; the
    // token's end then leaves out trailing blanks.
    std::size_t j = i;
    while (j < line.size() && isBlank(line[j])) ++j;
    if (j >= line.size() || (line[j] != '"' && line[j] != '<')) break;
    if (any)
      i = j;
    else if (j != i)
      break;
    bool pieceOk = line[i] == '"' ? quotedPiece(line, i, token.text, errors)
                                  : bytePiece(line, i, token.text, errors);
    if (!pieceOk) ok = false;
    if (i >= line.size()) break;
    any = true;
  }
  return ok;
}

// The fault of the character at `at`, which cannot stand where it is: an
// ASCII one shown with what follows it, any other by its code point (the
// console may not show it, and a look-alike such as U+FF11 for 1 can only
// be told apart that way).
LexError unexpectedAt(std::string_view line, std::size_t at, std::size_t runEnd) {
  platform::Utf8Step step = platform::decodeUtf8(line.substr(at));
  if (step.kind == platform::Utf8Step::kChar && step.character >= 0x80) {
    char32_t c = step.character;
    if (c == 0x201C || c == 0x201D || c == 0x00AB || c == 0x00BB)
      return {at, msg::kSourceStraightQuotes};
    return {at, platform::fillText(msg::kSourceUnexpectedChar, {codePoint(c)})};
  }
  return {at,
          platform::fillText(msg::kSourceUnexpected,
                             {platform::fillText(msg::kSourceQuoted,
                                                 {quotedFragment(line.substr(at, runEnd - at))})})};
}

// A number that reads as 0 although it has a digit other than 0 before its
// exponent: too small to be stored (1e-400), not zero.
bool underflows(std::string_view run, db::Number n) {
  if (n != 0) return false;
  for (char c : run) {
    if (c == 'e' || c == 'E') break;
    if (c >= '1' && c <= '9') return true;
  }
  return false;
}

}  // namespace

bool isNameCharacter(char32_t c) {
  if (c < 0x80)
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  // The letters of the Latin, Greek and Cyrillic alphabets, and the
  // combining accents written after a letter.
  return c == 0xAA || c == 0xB5 || c == 0xBA ||
         (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x300 && c <= 0x36F) ||
         (c >= 0x386 && c <= 0x3FF && c != 0x387) ||
         (c >= 0x400 && c <= 0x52F && (c < 0x482 || c > 0x489)) || (c >= 0x1E00 && c <= 0x1EFF);
}

void lexLine(std::string_view line, std::vector<Token>& tokens, std::vector<LexError>& errors,
             std::size_t* comment) {
  if (comment != nullptr) *comment = std::string_view::npos;
  std::size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (isBlank(c)) {
      ++i;
      continue;
    }
    if (c == '#') {
      if (comment != nullptr) *comment = i;
      return;
    }
    Token token;
    token.pos = i;
    if (c == '"' || c == '<') {
      token.kind = Token::kText;
      if (!textToken(line, i, token, errors)) return;
      token.end = i;
      tokens.push_back(std::move(token));
      continue;
    }
    std::size_t start = i;
    while (i < line.size() && !endsRun(line[i])) ++i;
    std::string_view run = line.substr(start, i - start);
    token.end = i;
    if (c == '@') {
      if (run.size() == 1) {
        errors.push_back({start, msg::kSourceEmptyName});
        return;
      }
      // A letter and its accent written apart are the accented letter, so
      // that a name compares the same however the editor wrote it.
      std::string name(1, run[0]);
      for (std::size_t k = 1; k < run.size();) {
        platform::Utf8Step step = platform::decodeUtf8(run.substr(k));
        if (step.kind != platform::Utf8Step::kChar || !isNameCharacter(step.character)) {
          errors.push_back(unexpectedAt(line, start + k, i));
          return;
        }
        char32_t letter = step.character;
        k += step.length;
        platform::Utf8Step next = platform::decodeUtf8(run.substr(k));
        if (next.kind == platform::Utf8Step::kChar) {
          if (char32_t accented = composed(letter, next.character)) {
            letter = accented;
            k += next.length;
          }
        }
        platform::appendUtf8(letter, name);
      }
      token.kind = Token::kName;
      token.text = std::move(name);
      tokens.push_back(std::move(token));
      continue;
    }
    if (startsNumber(c)) {
      bool ok = false;
      std::size_t used = 0;
      db::Number n = db::parseNumber(run, &ok, &used);
      if (!ok || used != run.size()) {
        bool overflow = !ok && used == run.size();
        errors.push_back(
            {start,
             platform::fillText(overflow ? msg::kSourceNumberRange : msg::kSourceBadNumber,
                                {platform::fillText(msg::kSourceQuoted, {quotedFragment(run)})})});
        return;
      }
      if (underflows(run, n)) {
        errors.push_back({start, platform::fillText(msg::kSourceNumberTiny,
                                                    {platform::fillText(msg::kSourceQuoted,
                                                                        {quotedFragment(run)})})});
        return;
      }
      token.kind = Token::kNumber;
      token.number = n;
      token.text = std::string(run);
      tokens.push_back(std::move(token));
      continue;
    }
    for (std::size_t k = 0; k < run.size(); ++k) {
      if (!isLetter(run[k])) {
        errors.push_back(unexpectedAt(line, start + k, i));
        return;
      }
    }
    token.kind = Token::kWord;
    token.text = std::string(run);
    tokens.push_back(std::move(token));
  }
}

// Bytes of the form 10xxxxxx continue a character and are not counted, so a two-byte letter moves
// the column by one. A position at the line's end gives the column after its last character.
int columnOf(std::string_view line, std::size_t pos) {
  int column = 1;
  for (std::size_t i = 0; i < pos && i < line.size(); ++i)
    if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++column;
  return column;
}

std::string quotedFragment(std::string_view utf8) {
  constexpr int kShown = 24;
  std::string out;
  int shown = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    // The dots appear only when a 25th character exists; a fragment of exactly 24 is shown whole.
    if (shown == kShown) {
      out += "...";
      break;
    }
    platform::Utf8Step step = platform::decodeUtf8(utf8.substr(i));
    if (step.kind != platform::Utf8Step::kChar) {
      out += '?';
      // A step of length zero still moves one byte, or the loop would not end.
      i += step.length == 0 ? 1 : step.length;
    } else {
      int byte = platform::unicodeToCp850(step.character);
      // The first test also catches the negative result for a character without a CP850 form.
      out += (byte < 32 || byte == 127) ? '?' : static_cast<char>(byte);
      i += step.length;
    }
    ++shown;
  }
  return out;
}

}  // namespace vorn::source
