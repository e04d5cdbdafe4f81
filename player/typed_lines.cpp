#include "player/typed_lines.h"

#include <initializer_list>
#include <string_view>

#include "lineinput/line_input.h"
#include "player/author_commands.h"
#include "player/command_input.h"

namespace player {

namespace {

// Whether the prompt, given `typed`, takes it to matching and slot `slot`
// accepts it.
bool reaches(const db::World& world, int slot, std::string typed) {
  if (typed.size() > lineinput::kMaxLine) typed.resize(lineinput::kMaxLine);
  for (char c : typed)
    if (!lineinput::isLineCharacter(static_cast<unsigned char>(c))) return false;
  std::string answer = lineinput::textAnswer(typed);
  if (answer.empty()) return false;
  PreparedCommand command = prepareCommand(answer);
  return command.commandPending == CommandPending::kYes &&
         slotAccepts(world, slot, command.verb, command.rest);
}

}  // namespace

PhraseTyping typingOf(const db::World& world, int slot) {
  const std::string& phrase = world.commandPhrase[slot];
  SplitText split = splitInput(phrase);
  std::size_t blank = phrase.find(' ');
  // The shortest line that reaches a slot is among these: the phrase's
  // verb as written, or one letter longer (a verb of "n", "e", "o", "s" or
  // "ir" alone is a movement, and the phrase's verb need only begin the
  // typed one); then nothing, or the phrase's words after its verb behind
  // any of the words the player's line loses ("la ", "los ", "hacia el ",
  // in the order they are dropped); opened by a double quote or not.
  const char* const dropped[] = {"la ", "los ", "hacia el "};
  PhraseTyping result;
  for (const char* quote : {"", "\""}) {
    for (std::string_view longer : {"", "a"}) {
      std::string verb = quote + split.verb + std::string(longer);
      if (reaches(world, slot, verb)) {
        result.line = verb;
        return result;
      }
      if (blank == std::string::npos) continue;
      for (int mask = 0; mask < 8; ++mask) {
        std::string typed = verb + " ";
        for (int d = 0; d < 3; ++d)
          if (mask & (1 << d)) typed += dropped[d];
        typed += phrase.substr(blank + 1);
        if (reaches(world, slot, typed)) {
          result.line = typed;
          return result;
        }
      }
    }
  }
  if (split.verb.empty()) {
    result.why = Unreachable::kEmptyVerb;
    return result;
  }
  std::string_view compared = slotIgnoresRest(world, slot) ? std::string_view(split.verb) : phrase;
  for (char c : compared) {
    if (!lineinput::isLineCharacter(static_cast<unsigned char>(c))) {
      result.why = Unreachable::kUntypableKey;
      result.key = static_cast<unsigned char>(c);
      return result;
    }
  }
  return result;
}

}  // namespace player
