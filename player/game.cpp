#include "player/game.h"

#include <string>

#include "database/game_file.h"
#include "database/text_rules.h"
#include "lineinput/line_input.h"
#include "platform/console.h"
#include "platform/error_stop.h"
#include "platform/keyboard.h"
#include "platform/pause.h"
#include "platform/shell/command_interpreter.h"
#include "platform/text_fill.h"
#include "player/author_commands.h"
#include "player/command_input.h"
#include "player/location_view.h"
#include "player/messages.h"
#include "player/movement.h"
#include "player/player_state.h"

namespace player {

namespace {

int startPauseMilliseconds = kStartPauseMilliseconds;

// The player's load: a refused or unreadable game file ends the program.
void loadGame() {
  db::World loaded;
  db::FileResult result = db::loadWorld(gPlayer.gameName, loaded, db::LoadMode::kPlayer);
  if (result.unfinished) {
    platform::putLine(messages::kUnfinishedGame);
    platform::programExit(1);
  }
  if (!result.ok) {
    platform::errorStop(platform::fillText(messages::kGameFile, {gPlayer.gameName, result.reason}));
  }
  gWorld = std::move(loaded);
  deriveRunTimeFields();
}

}  // namespace

void setStartPause(int milliseconds) { startPauseMilliseconds = milliseconds; }

void startUp() {
  resetPlayer();
  platform::clearScreen();
  platform::putLine(messages::kProductBanner);
  platform::waitKey();
  platform::clearScreen();
  gPlayer.gameName = lineinput::textAnswer(lineinput::readLine(messages::kAskGameName));
  // Input that ended before the name was typed loads nothing.
  if (platform::inputEnded()) return;
  platform::clearScreen();
  platform::putLine(messages::kCreditBanner);
  platform::runCommandLine(
      platform::fillText(messages::kTypeCommand, {db::titleFileName(gPlayer.gameName)}));
  // A brief glimpse of the title before the first location clears it.
  platform::pause(startPauseMilliseconds);
  loadGame();
}

void fatalRestart() {
  printMessage(39);
  platform::waitKey();
  gPlayer.restartPending = true;
}

void actOnLastCommand() {
  PlayerState& p = gPlayer;
  if (p.moveState == MoveState::kMove) {
    moveByDirection();
    if (p.moveState != MoveState::kRefused) arrive();
    if (p.restartPending) return;
  }
  if (p.exitS == db::kMarkerField) {
    fatalRestart();
    return;
  }
  if (p.commandPending == CommandPending::kYes) {
    matchAndRunCommand(p.verb, p.rest);
  }
}

void playTurn() {
  actOnLastCommand();
  if (!gPlayer.restartPending) readCommand();
}

void playGames() {
  for (;;) {
    gPlayer.here = 1;
    loadExits();
    showLocation();
    gPlayer.playing = Playing::kOn;
    while (gPlayer.playing == Playing::kOn) {
      playTurn();
      if (gPlayer.restartPending || platform::inputEnded()) return;
    }
    printMessage(40);
    platform::waitKey();
  }
}

void runPlayer() {
  while (!platform::inputEnded()) {
    startUp();
    if (platform::inputEnded()) return;
    playGames();
  }
}

}  // namespace player
