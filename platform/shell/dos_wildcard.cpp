/*
 * Matches CP850 file names against DOS patterns and builds the name of a copy from a target
 * pattern. Both operations cut pattern and file name with the same helper and handle the two
 * halves on their own, so a star before the dot has no effect on the extension.
 */
#include "platform/shell/dos_wildcard.h"

#include "platform/cp850_table.h"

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

unsigned char foldCase(char c) { return lowerCp850(static_cast<unsigned char>(c)); }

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

std::string applyToPart(std::string_view pattern, std::string_view part) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char p = pattern[i];
    if (p == '*') {
      // Pattern and source share one index, so "b*" on "tlt" replaces the first letter and gives
      // "blt".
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
  if (!hasDosWildcard(pattern)) return std::string(pattern);
  NameParts want = splitAtLastDot(pattern);
  NameParts have = splitAtLastDot(fileName);
  std::string name = applyToPart(want.name, have.name);
  std::string extension = applyToPart(want.extension, have.extension);
  // The dot goes with an empty extension: "*.*" on "bosque" gives "bosque".
  if (extension.empty()) return name;
  return name + "." + extension;
}

}  // namespace platform::shell
