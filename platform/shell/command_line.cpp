#include "platform/shell/command_line.h"

namespace platform::shell {

bool isCommandBlank(char c) { return c == ' ' || c == '\t'; }

static char asciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view text, std::string_view lowerWord) {
  if (text.size() != lowerWord.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (asciiLower(text[i]) != lowerWord[i]) return false;
  return true;
}

static bool isNulDevice(std::string_view target) {
  return equalsIgnoringCase(target, "nul") || equalsIgnoringCase(target, "nul:");
}

ParsedLine parseCommandLine(std::string_view line) {
  ParsedLine parsed;

  // A DOS command line ends at CR; NUL and LF end it too, so that nothing
  // behind them can become a second command or a hidden part of a name.
  std::size_t end = line.find_first_of(std::string_view("\0\r\n", 3));
  if (end != std::string_view::npos) line = line.substr(0, end);

  // Take the redirections out. Each one, with the blanks around it, becomes
  // one blank, so the words on either side stay apart ("copy a >nul b" is
  // "copy a b").
  std::string rest;
  rest.reserve(line.size());
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] != '>') {
      rest.push_back(line[i]);
      ++i;
      continue;
    }
    while (!rest.empty() && isCommandBlank(rest.back())) rest.pop_back();
    ++i;
    if (i < line.size() && line[i] == '>') ++i;  // ">>" appends; to nul it is the same
    while (i < line.size() && isCommandBlank(line[i])) ++i;
    std::size_t targetStart = i;
    while (i < line.size() && !isCommandBlank(line[i]) && line[i] != '>') ++i;
    if (isNulDevice(line.substr(targetStart, i - targetStart)))
      parsed.discardOutput = true;
    else
      parsed.badRedirection = true;
    while (i < line.size() && isCommandBlank(line[i])) ++i;
    rest.push_back(' ');
  }

  std::size_t pos = 0;
  while (pos < rest.size() && isCommandBlank(rest[pos])) ++pos;
  std::size_t wordStart = pos;
  while (pos < rest.size() && !isCommandBlank(rest[pos])) ++pos;
  parsed.word = rest.substr(wordStart, pos - wordStart);
  while (pos < rest.size() && isCommandBlank(rest[pos])) ++pos;
  std::size_t tailEnd = rest.size();
  while (tailEnd > pos && isCommandBlank(rest[tailEnd - 1])) --tailEnd;
  parsed.tail = rest.substr(pos, tailEnd - pos);

  std::size_t a = 0;
  const std::string& tail = parsed.tail;
  while (a < tail.size()) {
    while (a < tail.size() && isCommandBlank(tail[a])) ++a;
    std::size_t argStart = a;
    while (a < tail.size() && !isCommandBlank(tail[a])) ++a;
    if (a > argStart) parsed.args.push_back(tail.substr(argStart, a - argStart));
  }
  return parsed;
}

}  // namespace platform::shell
