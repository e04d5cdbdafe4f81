#include "platform/dos_names.h"

#include "platform/cp850.h"

namespace platform {

DosName parseDosName(std::string_view name) {
  DosName result;
  std::size_t i = 0;
  if (name.size() >= 2 && name[1] == ':' &&
      ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z'))) {
    result.drive = static_cast<char>(name[0] >= 'a' ? name[0] - 32 : name[0]);
    i = 2;
  }
  if (i < name.size() && (name[i] == '\\' || name[i] == '/')) result.rooted = true;
  // DOS kept no trailing blanks in a name part, so "juego " typed at a
  // prompt (the text rule keeps trailing blanks) names the file "juego".
  std::string part;
  auto endPart = [&result, &part]() {
    while (!part.empty() && part.back() == ' ') part.pop_back();
    if (!part.empty()) result.parts.push_back(part);
    part.clear();
  };
  for (; i < name.size(); ++i) {
    char c = name[i];
    if (c == '\\' || c == '/')
      endPart();
    else
      part.push_back(c);
  }
  endPart();
  result.endsWithSeparator = !name.empty() && (name.back() == '\\' || name.back() == '/');
  bool onlyBlanks = true;
  for (char c : name)
    if (c != ' ') onlyBlanks = false;
  result.empty = onlyBlanks;
  return result;
}

namespace {

// Lower-case form of a character for name comparison.
char32_t foldCase(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  return c;
}

}  // namespace

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    Utf8Step sa = decodeUtf8(a.substr(i));
    Utf8Step sb = decodeUtf8(b.substr(j));
    // Bytes that are no UTF-8 compare as themselves.
    char32_t ca =
        sa.kind == Utf8Step::kChar ? sa.character : 0x110000 + static_cast<unsigned char>(a[i]);
    char32_t cb =
        sb.kind == Utf8Step::kChar ? sb.character : 0x110000 + static_cast<unsigned char>(b[j]);
    if (foldCase(ca) != foldCase(cb)) return false;
    i += sa.kind == Utf8Step::kChar ? sa.length : 1;
    j += sb.kind == Utf8Step::kChar ? sb.length : 1;
  }
  return i == a.size() && j == b.size();
}

std::string hostNamePart(std::string_view cp850) {
  std::string out;
  for (char ch : cp850) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c < 128)
      out.push_back(ch);
    else
      appendUtf8(cp850ToUnicode(c), out);
  }
  return out;
}

}  // namespace platform
