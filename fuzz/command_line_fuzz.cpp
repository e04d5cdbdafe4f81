// Fuzz target: the command interpreter's line parser. Whatever the line,
// the parse never carries a line end, a NUL or a redirection into the
// command word, its tail or its arguments; a line without `>` has no
// redirection; and parsing the parsed command again gives the same parse.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "platform/shell/command_line.h"

namespace {

using platform::shell::isCommandBlank;
using platform::shell::parseCommandLine;
using platform::shell::ParsedLine;

// An empty text passes, so an empty command word is accepted here; callers that need a non-empty
// one check that themselves.
bool hasForbidden(std::string_view text) {
  for (char c : text)
    if (c == '\0' || c == '\r' || c == '\n' || c == '>') return true;
  return false;
}

bool hasBlank(std::string_view text) {
  for (char c : text)
    if (isCommandBlank(c)) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The view carries the length, so a NUL inside the input reaches the parser instead of ending
  // the line early.
  std::string_view line(reinterpret_cast<const char*>(data), size);
  ParsedLine parsed = parseCommandLine(line);

  fuzz::require(!hasForbidden(parsed.word) && !hasBlank(parsed.word), "the word is one clean word");
  fuzz::require(!hasForbidden(parsed.tail), "the tail holds no line end, NUL or redirection");
  // The empty case must come first: front() and back() are undefined on an empty string.
  fuzz::require(parsed.tail.empty() ||
                    (!isCommandBlank(parsed.tail.front()) && !isCommandBlank(parsed.tail.back())),
                "the tail has no blanks around it");
  fuzz::require(!parsed.word.empty() || parsed.tail.empty(), "an empty line has no tail");
  std::string joined;
  for (const std::string& arg : parsed.args) {
    fuzz::require(!arg.empty() && !hasBlank(arg) && !hasForbidden(arg),
                  "each argument is one clean word");
    // No argument is empty, so an empty `joined` can only mean the first one, which gets no space
    // before it.
    if (!joined.empty()) joined += ' ';
    joined += arg;
  }
  // Runs of blanks shrink to one space, to match `joined`: `a`, two blanks, `b` gives "a b".
  std::string tailWords;
  for (char c : parsed.tail) {
    if (isCommandBlank(c)) {
      if (!tailWords.empty() && tailWords.back() != ' ') tailWords += ' ';
    } else {
      tailWords += c;
    }
  }
  fuzz::require(joined == tailWords, "the arguments are the words of the tail");

  // The length 3 is needed because the set starts with a NUL, which would otherwise end it at
  // once. With no match, `end` is npos and substr keeps the whole line.
  std::size_t end = line.find_first_of(std::string_view("\0\r\n", 3));
  std::string_view firstLine = line.substr(0, end);
  // A `>` after the first line end does not count: "dir\n>x" must still report no redirection.
  if (firstLine.find('>') == std::string_view::npos)
    fuzz::require(!parsed.discardOutput && !parsed.badRedirection, "no `>`, no redirection");

  // The tail starts with a non-blank, so the one space added here is the whole gap between word
  // and tail.
  std::string again = parsed.word;
  if (!parsed.tail.empty()) again += " " + parsed.tail;
  ParsedLine reparsed = parseCommandLine(again);
  fuzz::require(reparsed.word == parsed.word && reparsed.tail == parsed.tail &&
                    reparsed.args == parsed.args && !reparsed.discardOutput &&
                    !reparsed.badRedirection,
                "the parsed command parses to itself");
  return 0;
}
