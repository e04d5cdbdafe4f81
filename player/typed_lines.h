// Which lines a player can type to reach an author command: the author's
// tools ask it of a phrase, and the answer comes from the player's own line
// editor, text-answer rule, preparation and matching, so that a phrase is
// called unreachable exactly when play can never run it.
#pragma once

#include <optional>
#include <string>

#include "database/world.h"

namespace player {

// Why no typed line reaches a phrase.
enum class Unreachable {
  kEmptyVerb,     // the phrase begins with a blank: its verb is empty
  kUntypableKey,  // it holds a byte the line editor never puts in a line
  kTypingRule,    // the rest: a comma and a double quote together, a
                  // leading tab with a double quote, or too long a line
};

// What a phrase is to the player: a line typed at the prompt that reaches
// the slot (the first line tried that does, as typed, quotes included), or
// why none does; `key` is the byte of kUntypableKey.
struct PhraseTyping {
  std::optional<std::string> line;
  Unreachable why = Unreachable::kTypingRule;
  unsigned char key = 0;
};

// Whether some line the player can type at the prompt makes matching take
// slot `slot` (1..51) of `world`, whatever the earlier slots take. A line
// is tried through the line editor's limits (lineinput::kMaxLine,
// lineinput::isLineCharacter), lineinput::textAnswer, prepareCommand and
// slotAccepts. The slot's phrase is not empty.
PhraseTyping typingOf(const db::World& world, int slot);

}  // namespace player
