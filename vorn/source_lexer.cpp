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

}  // namespace

void lexLine(std::string_view line, std::vector<Token>& tokens, std::vector<LexError>& errors) {
  std::size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (isBlank(c)) {
      ++i;
      continue;
    }
    if (c == '#') return;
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
      token.kind = Token::kNumber;
      token.number = n;
      token.text = std::string(run);
      tokens.push_back(std::move(token));
      continue;
    }
    for (std::size_t k = 0; k < run.size(); ++k) {
      if (!isLetter(run[k])) {
        platform::Utf8Step step = platform::decodeUtf8(run.substr(k));
        bool typographic = step.kind == platform::Utf8Step::kChar &&
                           (step.character == 0x201C || step.character == 0x201D ||
                            step.character == 0x00AB || step.character == 0x00BB);
        errors.push_back(
            {start + k, typographic ? std::string(msg::kSourceStraightQuotes)
                                    : platform::fillText(
                                          msg::kSourceUnexpected,
                                          {platform::fillText(msg::kSourceQuoted,
                                                              {quotedFragment(run.substr(k))})})});
        return;
      }
    }
    token.kind = Token::kWord;
    token.text = std::string(run);
    tokens.push_back(std::move(token));
  }
}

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
    if (shown == kShown) {
      out += "...";
      break;
    }
    platform::Utf8Step step = platform::decodeUtf8(utf8.substr(i));
    if (step.kind != platform::Utf8Step::kChar) {
      out += '?';
      i += step.length == 0 ? 1 : step.length;
    } else {
      int byte = platform::unicodeToCp850(step.character);
      out += (byte < 32 || byte == 127) ? '?' : static_cast<char>(byte);
      i += step.length;
    }
    ++shown;
  }
  return out;
}

}  // namespace vorn::source
