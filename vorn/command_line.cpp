/*
 * Converts the user's arguments to CP850 and sorts the words of a command into options and
 * positional words. argumentToCp850 works on one argument, while parseArgs expects words already
 * converted. It returns at the first bad option with `ok` false and `error` set, so callers must
 * look at `ok` before they use the rest.
 */
#include "vorn/command_line.h"

#include "platform/cp850.h"
#include "platform/text_fill.h"
#include "vorn/messages.h"

namespace vorn {

const std::string* ParsedArgs::option(std::string_view name) const {
  const std::string* found = nullptr;
  // Runs to the end so that a later entry wins: "-o a -o b" gives b. The pointer leads into
  // `options` and lasts only as long as that entry.
  for (const auto& [n, v] : options)
    if (n == name) found = &v;
  return found;
}

bool ParsedArgs::has(std::string_view name) const {
  for (const auto& entry : options)
    if (entry.first == name) return true;
  return false;
}

ParsedArgs parseArgs(const Args& args, const std::vector<OptionSpec>& specs,
                     std::size_t positionals) {
  ParsedArgs out;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.words.size(); ++i) {
    const std::string& word = args.words[i];
    if (!optionsEnded && word == "--") {
      optionsEnded = true;
      continue;
    }
    // The size test lets a lone "-" and an empty word through as positional.
    if (optionsEnded || word.size() < 2 || word[0] != '-') {
      out.positional.push_back(word);
      continue;
    }
    const OptionSpec* spec = nullptr;
    for (const OptionSpec& s : specs)
      if (s.name == word) spec = &s;
    if (spec == nullptr) {
      out.ok = false;
      out.error = platform::fillText(msg::kUnknownOption, {word});
      return out;
    }
    std::string value;
    if (spec->takesValue) {
      if (i + 1 >= args.words.size()) {
        out.ok = false;
        out.error = platform::fillText(msg::kOptionNeedsValue, {word});
        return out;
      }
      // The next word is the value whatever it looks like: after an option that takes one, "--" is
      // a value and does not end the options.
      value = args.words[++i];
    }
    out.options.emplace_back(word, value);
  }
  if (positionals == kAnyPositionals) return out;
  if (out.positional.size() < positionals) {
    out.ok = false;
    out.error = msg::kMissingArguments;
  } else if (out.positional.size() > positionals) {
    out.ok = false;
    out.error = platform::fillText(msg::kExtraArgument, {out.positional[positionals]});
  }
  return out;
}

std::string argumentToCp850(std::string_view host) {
  // The kit's hosts run in UTF-8 (the C locale counts as UTF-8); bytes
  // that are not UTF-8 are taken as CP850 as they are.
  std::string out;
  std::size_t i = 0;
  while (i < host.size()) {
    platform::Utf8Step step = platform::decodeUtf8(host.substr(i));
    if (step.kind != platform::Utf8Step::kChar) {
      // Moves on by a single byte, so decoding can pick up again at the very next one.
      out += host[i];
      ++i;
      continue;
    }
    if (step.character < 0x80) {
      out += static_cast<char>(step.character);
    } else {
      int code = platform::unicodeToCp850(step.character);
      out += code < 0 ? '?' : static_cast<char>(code);
    }
    i += step.length;
  }
  return out;
}

}  // namespace vorn
