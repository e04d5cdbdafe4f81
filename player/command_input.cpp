#include "player/command_input.h"

#include "lineinput/line_input.h"
#include "platform/keyboard.h"
#include "player/messages.h"
#include "player/player_state.h"
#include "player/saved_games.h"
#include "player/screen.h"

namespace player {

namespace {

// Removes `prefix` from the start of `text` when it is there.
bool dropPrefix(std::string& text, std::string_view prefix) {
  if (text.compare(0, prefix.size(), prefix) != 0) return false;
  text.erase(0, prefix.size());
  return true;
}

}  // namespace

SplitText splitInput(std::string_view text) {
  std::string padded(text);
  padded += ' ';
  std::size_t blank = padded.find(' ');
  return SplitText{padded.substr(0, blank), padded.substr(blank + 1)};
}

PreparedCommand prepareCommand(std::string_view text) {
  SplitText split = splitInput(text);
  PreparedCommand command{split.verb, split.rest};
  // Only the first of the three short articles that matches is removed.
  for (std::string_view article : {"la ", "el ", "al "})
    if (dropPrefix(command.rest, article)) break;
  dropPrefix(command.rest, "los ");
  const std::string& verb = command.verb;
  if (verb == "n" || verb == "e" || verb == "o" || verb == "s") {
    command.rest = verb;
    command.verb = "ir";
  }
  dropPrefix(command.rest, "hacia el ");
  if (command.verb == "ir") {
    command.moveState = MoveState::kMove;
  } else {
    command.commandPending = CommandPending::kYes;
  }
  return command;
}

void readCommand() {
  std::string answer;
  notePromptState();
  for (;;) {
    int key = 0;
    std::string line = askLine(Wait::kOrder, messages::kPrompt, &gPlayer.history, kKeepKeys, &key);
    // Once the input has ended every line is empty: nothing more to read.
    if (platform::inputEnded()) return;
    if (key != 0) {
      actOnKeepKey(key);
      if (platform::inputEnded()) return;
      notePromptState();
      continue;
    }
    answer = lineinput::textAnswer(line);
    if (!answer.empty()) break;
  }
  // An order at an end location only ends the game: undo goes back past it
  // to the order that led there.
  if (gPlayer.playing == Playing::kOn) rememberPromptState();
  PreparedCommand command = prepareCommand(answer);
  gPlayer.verb = std::move(command.verb);
  gPlayer.rest = std::move(command.rest);
  gPlayer.moveState = command.moveState;
  gPlayer.commandPending = command.commandPending;
}

}  // namespace player
