#include "player/order_step.h"

#include "lineinput/line_input.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/shell/command_interpreter.h"
#include "player/command_input.h"
#include "player/game.h"
#include "player/player_state.h"

namespace player {

namespace {

constexpr int kAnswerKey = ' ';

// While orders are played: the console's output (dropped after each order
// unless the caller keeps it) and the state every restart leads to.
struct Orders {
  std::string console;
  Snapshot start;
  Number diedAt = 0;
};

Orders orders;

// A key wait gets a key; a line is never read while an order runs (the
// prompt comes after it), so a request for one means the script is over.
int answerKey(platform::KeyRequest request) {
  return request == platform::KeyRequest::kWait ? kAnswerKey : platform::kNoMoreKeys;
}

// The viewer is never started for a location's picture: nothing is shown.
bool startNoProgram(std::string_view, std::string_view) { return true; }

// The beginning of a game as playGames makes it, then the first turn's
// checks before the first prompt (the last command is spent).
void beginFirstGame() {
  beginGame();
  actOnLastCommand();
}

}  // namespace

void clearSpent(Snapshot& s) {
  s.verb.clear();
  s.rest.clear();
  s.moveState = MoveState::kNone;
  s.commandPending = CommandPending::kNo;
  s.foundObject = 0;
  s.limitReached = LimitReached::kNo;
}

Snapshot startOrders(const db::World& world, bool& fatalStart) {
  platform::setKeySource(answerKey);
  platform::setProgramStartHook(startNoProgram);
  platform::captureConsoleForTest(&orders.console);
  resetPlayer();
  gWorld = world;
  deriveRunTimeFields();
  beginFirstGame();
  fatalStart = gPlayer.restartPending;
  gPlayer.restartPending = false;
  orders.console.clear();
  takeSnapshotInto(orders.start);
  clearSpent(orders.start);
  return orders.start;
}

OrderEnd playOrder(const Snapshot& from, std::string_view line, Snapshot& after, std::string* shown,
                   bool fromInPlace) {
  return playPreparedOrder(from, prepareCommand(line), after, shown, fromInPlace);
}

OrderEnd playPreparedOrder(const Snapshot& from, const PreparedCommand& command, Snapshot& after,
                           std::string* shown, bool fromInPlace) {
  // Output nobody keeps is not even captured.
  if (shown == nullptr) platform::discardConsoleOutput(true);
  orders.console.clear();
  if (!fromInPlace) putSnapshot(from);
  gPlayer.restartPending = false;
  // After an end location the order typed is carried out in the next
  // game, with the world kept.
  if (gPlayer.playing == Playing::kOver) {
    endGame();
    beginGame();
  }
  gPlayer.verb = command.verb;
  gPlayer.rest = command.rest;
  gPlayer.moveState = command.moveState;
  gPlayer.commandPending = command.commandPending;
  actOnLastCommand();
  OrderEnd end = OrderEnd::kPrompt;
  if (gPlayer.restartPending) {
    // The program starts again with the game loaded afresh: values 0,
    // exits and objects as in the file.
    gPlayer.restartPending = false;
    orders.diedAt = gPlayer.here;
    putSnapshot(orders.start);
    beginFirstGame();
    after = orders.start;
    end = OrderEnd::kRestart;
  } else {
    takeSnapshotInto(after);
    clearSpent(after);
    if (gPlayer.playing == Playing::kOver) end = OrderEnd::kEndLocation;
  }
  platform::consoleFlush();
  if (shown != nullptr) shown->append(orders.console);
  orders.console.clear();
  if (shown == nullptr) platform::discardConsoleOutput(false);
  return end;
}

Number fatalLocation() { return orders.diedAt; }

void finishOrders() {
  platform::consoleFlush();
  platform::captureConsoleForTest(nullptr);
  platform::setKeySource(nullptr);
  platform::setProgramStartHook(nullptr);
  orders.console.clear();
}

}  // namespace player
