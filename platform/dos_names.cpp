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

// The small form of a character for name comparison: by the code page's
// letter case, so that a host name and its CP850 form fold alike.
char32_t foldCase(char32_t c) {
  int byte = unicodeToCp850(c);
  if (byte < 0) return c;
  unsigned char small = lowerCp850(static_cast<unsigned char>(byte));
  return small == byte ? c : cp850ToUnicode(small);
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

std::string pickEntryIgnoringCase(std::string_view name, const std::vector<std::string>& entries) {
  const std::string* best = nullptr;
  for (const std::string& entry : entries) {
    if (entry == name) return entry;
    if (sameNameIgnoringCase(entry, name) && (best == nullptr || entry < *best)) best = &entry;
  }
  return best == nullptr ? std::string() : *best;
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
