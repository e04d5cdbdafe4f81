/*
 * Plays single command lines on the global player records while their console output goes to a
 * buffer that is thrown away. startQuietGame must come first; each later call continues from the
 * state the last one left.
 */
#include "player/quiet_turn.h"

#include <string>

#include "lineinput/line_input.h"
#include "platform/console.h"
#include "player/author_commands.h"
#include "player/command_input.h"
#include "player/game.h"
#include "player/location_view.h"
#include "player/player_state.h"

namespace player {

namespace {

// Console output goes here while a quiet call runs and is dropped after.
std::string discarded;

// Works by scope, so the capture also ends on the early return for an empty answer.
struct QuietConsole {
  QuietConsole() {
    discarded.clear();
    platform::captureConsoleForTest(&discarded);
  }
  ~QuietConsole() {
    platform::captureConsoleForTest(nullptr);
    discarded.clear();
  }
};

}  // namespace

// The order matters: the reset would wipe a world already copied, and the run-time fields are
// derived from gWorld.
void startQuietGame(const db::World& world) {
  resetPlayer();
  gWorld = world;
  deriveRunTimeFields();
  loadExits();
  gPlayer.playing = Playing::kOn;
}

void playLineQuietly(std::string_view line) {
  QuietConsole quiet;
  std::string answer = lineinput::textAnswer(line);
  if (answer.empty()) return;
  PreparedCommand command = prepareCommand(answer);
  gPlayer.verb = command.verb;
  gPlayer.rest = command.rest;
  gPlayer.moveState = command.moveState;
  gPlayer.commandPending = command.commandPending;
  actOnLastCommand();
}

void matchQuietly(std::string_view verb, std::string_view rest) {
  QuietConsole quiet;
  matchAndRunCommand(std::string(verb), std::string(rest));
}

}  // namespace player
