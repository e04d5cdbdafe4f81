/*
 * Runs the player from start-up through repeated games to the end of input. runPlayer alternates
 * startUp and playGames, playGames repeats games on one loaded world, and a turn carries out the
 * previous command before reading the next. The functions pass control through gPlayer:
 * restartPending unwinds to runPlayer for a fresh load, playing ends a single game, and moveState
 * and commandPending hold typed work for the following turn.
 */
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
#include "player/screen.h"
#include "player/author_commands.h"
#include "player/command_input.h"
#include "player/location_view.h"
#include "player/messages.h"
#include "player/movement.h"
#include "player/player_state.h"
#include "player/saved_games.h"

namespace player {

namespace {

int startPauseMilliseconds = kStartPauseMilliseconds;

// The player's load: a refused or unreadable game file ends the program.
void loadGame() {
  // Loading into a local keeps gWorld unchanged until both checks have passed.
  db::World loaded;
  std::string bytes;
  db::FileResult result = db::loadWorld(gPlayer.gameName, loaded, db::LoadMode::kPlayer, bytes);
  if (result.unfinished) {
    writeLine(messages::kUnfinishedGame);
    platform::programExit(1);
  }
  if (!result.ok) {
    platform::errorStop(platform::fillText(messages::kGameFile, {gPlayer.gameName, result.reason}));
  }
  gWorld = std::move(loaded);
  gPlayer.gameDigest = gameDigest(bytes);
  deriveRunTimeFields();
}

}  // namespace

void setStartPause(int milliseconds) { startPauseMilliseconds = milliseconds; }

void startUp() {
  resetPlayer();
  clearTheScreen();
  writeLine(messages::kProductBanner);
  waitForKey(Wait::kBannerKey);
  clearTheScreen();
  gPlayer.gameName = lineinput::textAnswer(askLine(Wait::kGameName, messages::kAskGameName));
  // Input that ended before the name was typed loads nothing.
  if (platform::inputEnded()) return;
  clearTheScreen();
  writeLine(messages::kCreditBanner);
  platform::runCommandLine(
      platform::fillText(messages::kTypeCommand, {db::titleFileName(gPlayer.gameName)}));
  // A brief glimpse of the title before the first location clears it.
  platform::pause(startPauseMilliseconds);
  loadGame();
}

void fatalRestart() {
  printMessage(db::kFatalMessage);
  waitForKey(Wait::kMessageKey);
  gPlayer.restartPending = true;
}

void actOnLastCommand() {
  PlayerState& p = gPlayer;
  if (p.moveState == MoveState::kMove) {
    moveByDirection();
    if (p.moveState != MoveState::kRefused) arrive();
    if (p.restartPending) return;
  }
  // Catches a fatal location reached without arrive, as by an author command; a successful
  // movement above has already replaced exitS, so leaving first escapes it.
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

void beginGame() {
  gPlayer.here = 1;
  // Bypassing arrive means a fatal location 1 is shown first and noticed by the first turn.
  loadExits();
  showLocation();
  gPlayer.playing = Playing::kOn;
}

void endGame() {
  printMessage(db::kEndMessage);
  waitForKey(Wait::kMessageKey);
}

void playGames() {
  for (;;) {
    beginGame();
    // The turn that reaches an end location still reads a command, which stays pending and runs at
    // location 1 of the next game.
    while (gPlayer.playing == Playing::kOn) {
      playTurn();
      if (gPlayer.restartPending || platform::inputEnded()) return;
    }
    endGame();
  }
}

void runPlayer() {
  while (!platform::inputEnded()) {
    startUp();
    if (platform::inputEnded()) break;
    playGames();
  }
  reportProgramEnded();
}

}  // namespace player
