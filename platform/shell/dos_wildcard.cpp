/*
 * Matches file names against DOS patterns and builds target names from them. Both jobs cut pattern
 * and file name at the last dot and treat the two halves independently, so a `*` never reaches
 * across the dot. Letter case is folded only for comparing; built names keep the letters they were
 * given.
 */
#include "platform/shell/dos_wildcard.h"

namespace platform::shell {

namespace {

struct NameParts {
  std::string_view name;
  std::string_view extension;
};

NameParts splitAtLastDot(std::string_view fileName) {
  std::size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return {fileName, {}};
  return {fileName.substr(0, dot), fileName.substr(dot + 1)};
}

// CP850 capital letters and their small letters (ASCII, then the accented
// Latin letters of the code page).
constexpr unsigned char kCapitalToSmall[][2] = {
    {0x80, 0x87}, {0x9A, 0x81}, {0x90, 0x82}, {0xB6, 0x83}, {0x8E, 0x84}, {0xB7, 0x85},
    {0x8F, 0x86}, {0xD2, 0x88}, {0xD3, 0x89}, {0xD4, 0x8A}, {0xD8, 0x8B}, {0xD7, 0x8C},
    {0xDE, 0x8D}, {0x92, 0x91}, {0xE2, 0x93}, {0x99, 0x94}, {0xE3, 0x95}, {0xEA, 0x96},
    {0xEB, 0x97}, {0x9D, 0x9B}, {0xB5, 0xA0}, {0xD6, 0xA1}, {0xE0, 0xA2}, {0xE9, 0xA3},
    {0xA5, 0xA4}, {0xC7, 0xC6}, {0xE5, 0xE4}, {0xD1, 0xD0}, {0xED, 0xEC}, {0xE8, 0xE7},
};

// Bytes from 0x80 up that have no pair in the table come back unchanged, so they match only
// themselves.
char foldCase(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  unsigned char byte = static_cast<unsigned char>(c);
  if (byte < 0x80) return c;
  for (const auto& pair : kCapitalToSmall)
    if (pair[0] == byte) return static_cast<char>(pair[1]);
  return c;
}

bool matchesPart(std::string_view pattern, std::string_view part) {
  std::size_t at = 0;
  for (char p : pattern) {
    if (p == '*') return true;
    if (p == '?') {
      if (at < part.size()) ++at;
      continue;
    }
    if (at >= part.size() || foldCase(p) != foldCase(part[at])) return false;
    ++at;
  }
  return at == part.size();
}

// One index walks pattern and source together, so a kept character also uses up the source's
// character at its place: "x?z*" on "bosque" gives "xozque". Places beyond the source's end add
// nothing for a wildcard.
std::string applyToPart(std::string_view pattern, std::string_view part) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char p = pattern[i];
    if (p == '*') {
      if (i < part.size()) out.append(part.substr(i));
      break;
    }
    if (p == '?') {
      if (i < part.size()) out.push_back(part[i]);
      continue;
    }
    out.push_back(p);
  }
  return out;
}

}  // namespace

bool hasDosWildcard(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

bool matchesDosPattern(std::string_view pattern, std::string_view fileName) {
  NameParts want = splitAtLastDot(pattern);
  NameParts have = splitAtLastDot(fileName);
  return matchesPart(want.name, have.name) && matchesPart(want.extension, have.extension);
}

std::string applyDosTargetPattern(std::string_view pattern, std::string_view fileName) {
  // Returning early also keeps a plain target's final dot, which the rejoining below would drop.
  if (!hasDosWildcard(pattern)) return std::string(pattern);
  NameParts want = splitAtLastDot(pattern);
  NameParts have = splitAtLastDot(fileName);
  std::string name = applyToPart(want.name, have.name);
  std::string extension = applyToPart(want.extension, have.extension);
  // No dot is added for an empty extension: "*.*" on "bosque" gives "bosque", not "bosque.".
  if (extension.empty()) return name;
  return name + "." + extension;
}

}  // namespace platform::shell
