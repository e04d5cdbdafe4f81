// Reading the player's command line: the split into verb and rest, the
// removal of a few Spanish articles, and the recognition of movements.
#pragma once

#include <string>
#include <string_view>

#include "player/player_state.h"

namespace player {

// The two halves of a split text.
struct SplitText {
  std::string verb;  // the characters before the first blank
  std::string rest;  // everything after it; ends in the appended blank
                     // unless the text had no blank of its own (then empty)
};

// splitInput: one blank is appended to `text`, then it is cut at the first
// blank. No normalisation.
SplitText splitInput(std::string_view text);

// A command line made ready for the turn loop.
struct PreparedCommand {
  std::string verb;
  std::string rest;
  MoveState moveState = MoveState::kNone;               // kMove = a movement ("ir")
  CommandPending commandPending = CommandPending::kNo;  // kYes = goes to matching
};

// Steps after the text rule: split, then the normalisation in its order
// ("la "/"el "/"al ", then "los ", the single-letter directions, then
// "hacia el "), then the movement test. `text` is the non-empty answer.
PreparedCommand prepareCommand(std::string_view text);

// readCommand: shows ">" and reads lines (with the player's history) until
// the text rule leaves a non-empty answer (F2, F3 and F4 save,
// restore and undo meanwhile, see player/saved_games.h); stores verb, rest, moveState and
// commandPending in gPlayer. When the input ends (platform::inputEnded)
// it returns at once and leaves them as they were.
void readCommand();

}  // namespace player
