// Splitting one DOS command line into its command word, its tail and its
// redirection, before anything of it is run.
//
// The parser is pure: it reads only the text it is given and never fails.
// Only blanks and tabs separate words; every other byte (`;`, `|`, `&`, `$`,
// backquotes, quotes) is an ordinary character of a name. The one special
// character is `>`: a redirection whose target is the word after it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::shell {

// One command line as the interpreter sees it.
struct ParsedLine {
  std::string word;               // the command word as written; "" for an empty line
  std::string tail;               // everything after the blanks that follow the word,
                                  // redirections taken out, trailing blanks dropped
  std::vector<std::string> args;  // the tail split at blanks and tabs
  bool discardOutput = false;     // a redirection to nul was given
  bool badRedirection = false;    // a redirection to anything but nul (or to nothing):
                                  // the line must not be run at all
};

// Parses one line. The line ends at its first NUL, CR or LF byte, so one
// call never carries two commands. `>`, `>>` followed by optional blanks and
// the word "nul" or "nul:" (any letter case) ask for the output to be
// discarded; any other target, or none, sets badRedirection.
ParsedLine parseCommandLine(std::string_view line);

// True for a blank or a tab, the only separators of a command line.
bool isCommandBlank(char c);

// `text` compared with `lowerWord` (ASCII lower case) without regard to case.
bool equalsIgnoringCase(std::string_view text, std::string_view lowerWord);

}  // namespace platform::shell
