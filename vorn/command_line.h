// vorn's command line: the arguments of one command, decoded from the
// user's character set into CP850 (game names are DOS names, as typed at
// the programs' prompts), and the few option rules every command shares.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

// The arguments after the command's name.
struct Args {
  std::vector<std::string> words;  // CP850
};

// One option a command takes: its spelling and whether a value follows.
struct OptionSpec {
  std::string_view name;  // "-o", "--mostrar"
  bool takesValue;
};

// The arguments split into positional words and options.
struct ParsedArgs {
  bool ok = true;
  std::string error;  // CP850, one line, when !ok
  std::vector<std::string> positional;
  std::vector<std::pair<std::string, std::string>> options;  // name, value

  // The value of the last `name` given, or nullptr.
  const std::string* option(std::string_view name) const;
  bool has(std::string_view name) const;
};

// Any number of positional words (parseArgs checks none).
inline constexpr std::size_t kAnyPositionals = static_cast<std::size_t>(-1);

// Splits `args` by `specs`: a word that is a known option (and its value)
// is taken as one; "--" ends the options; any other word beginning with '-'
// (but "-" alone) is an error naming it; the rest are positional. Unless
// `positionals` is kAnyPositionals, fewer positional words than that is
// an error, and so is more (naming the first word too many).
ParsedArgs parseArgs(const Args& args, const std::vector<OptionSpec>& specs,
                     std::size_t positionals = kAnyPositionals);

// The host's argument (its locale's character set, UTF-8 for C/POSIX) as
// CP850; a character with no CP850 form becomes '?'.
std::string argumentToCp850(std::string_view host);

}  // namespace vorn
