/*
 * Puts stored CP850 texts, numbers and exit codes into their source spelling, and tells which
 * stored values have one. The functions share no state. isDirectionCode and isNumberPlace test
 * whether a value fits the short form, and unstorableText answers with a message that is empty
 * when nothing is wrong.
 */
#include "vorn/source_language.h"

#include "database/text_rules.h"
#include "platform/cp850.h"
#include "platform/text_fill.h"
#include "vorn/messages.h"

namespace vorn::source {

namespace {

bool isControl(unsigned char c) { return c < 32 || c == 127; }

}  // namespace

std::string textForm(std::string_view cp850) {
  std::string out;
  out.reserve(cp850.size() + 2);
  bool open = false;
  for (unsigned char c : cp850) {
    if (isControl(c)) {
      if (open) out += '"';
      open = false;
      out += '<' + std::to_string(c) + '>';
      continue;
    }
    if (!open) out += '"';
    open = true;
    if (c == '"') out += '"';
    platform::appendUtf8(platform::cp850ToUnicode(c), out);
  }
  if (open) out += '"';
  // Only an empty input gets here with nothing written, since a text of control bytes alone still
  // yields its <N> pieces.
  if (out.empty()) out = "\"\"";
  return out;
}

std::string numberForm(db::Number n) {
  std::string text = db::numberText(n);
  text.pop_back();
  if (text[0] == ' ') text.erase(0, 1);
  return text;
}

bool isDirectionCode(std::string_view code) {
  if (code.size() != 8) return false;
  for (char c : code)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string directionCode(const int fields[4]) {
  std::string code;
  for (int i = 0; i < 4; ++i) {
    // A field of 7 gives "07". One of 120 would give '0' + 12, which is '<' and no digit, hence
    // the limit of 99.
    code += static_cast<char>('0' + fields[i] / 10);
    code += static_cast<char>('0' + fields[i] % 10);
  }
  return code;
}

bool isNumberPlace(std::string_view place, db::Number* value) {
  db::Number n = db::textToNumber(place);
  // Comparing the round trip rejects other spellings: "03" reads as 3 but is written " 3", so
  // *value stays untouched.
  if (db::placeText(n) != place) return false;
  *value = n;
  return true;
}

std::string unstorableText(std::string_view cp850, bool phrase) {
  if (cp850.size() > kMaxTextLength) return platform::fillText(msg::kTextTooLong, {kMaxTextLength});
  for (char c : cp850)
    if (c == '\r' || c == '\n' || c == '\x1A') return msg::kTextLineEnd;
  // An empty phrase must leave here, because front() on an empty view is undefined.
  if (!phrase || cp850.empty()) return {};
  if (cp850.front() == '"') return msg::kPhraseLeadingQuote;
  bool quote = cp850.find('"') != std::string_view::npos;
  if (quote && (cp850.front() == ' ' || cp850.find(',') != std::string_view::npos))
    return msg::kPhraseQuoteAndComma;
  return {};
}

}  // namespace vorn::source
