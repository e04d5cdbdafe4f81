#include "player/player_state.h"

#include <algorithm>

#include "database/messages.h"
#include "database/world.h"
#include "platform/console.h"
#include "player/screen.h"

namespace player {

// Made once and never destroyed: a program that ends does not free the
// world's tens of thousands of strings one by one (the system takes the
// memory back at once).
db::World& gWorld = *new db::World;
PlayerState& gPlayer = *new PlayerState;

void resetPlayer() {
  gWorld = db::World{};
  gPlayer = PlayerState{};
}

void deriveRunTimeFields() {
  // A world without locations or objects may come back with no table at
  // all; element 0 must still be selectable.
  if (gWorld.locations.empty()) db::makeLocationTable(gWorld, 0);
  if (gWorld.objects.empty()) db::makeObjectTable(gWorld, 0);
  gPlayer.here = 1;
  gPlayer.locationText.clear();
  gPlayer.currentExits.clear();
  gPlayer.locationText.reserve(gWorld.locations.size());
  gPlayer.currentExits.reserve(gWorld.locations.size());
  for (const db::Location& location : gWorld.locations) {
    gPlayer.locationText.push_back(location.description);
    gPlayer.currentExits.push_back(location.normalExits);
  }
  gPlayer.carried.assign(gWorld.objects.size(), false);
  gPlayer.switchedExits.clear();
}

void noteSwitchedExits(int location) {
  std::vector<int>& list = gPlayer.switchedExits;
  auto at = std::lower_bound(list.begin(), list.end(), location);
  if (at == list.end() || *at != location) list.insert(at, location);
}

int locationNumber(Number n) {
  // locationEntry performs the range check and its error stop.
  db::locationEntry(gWorld, n);
  return static_cast<int>(db::roundHalfEven(n));
}

int objectNumber(Number n) {
  db::objectEntry(gWorld, n);
  return static_cast<int>(db::roundHalfEven(n));
}

int valueNumber(Number n) {
  return db::selectEntry(n, db::kValues, db::messages::kValueTable.plural);
}

int objectTotal() {
  return gWorld.objects.empty() ? 0 : static_cast<int>(gWorld.objects.size()) - 1;
}

namespace {

void (*messageObserver)(int) = nullptr;

}  // namespace

void observeMessages(void (*observer)(int message)) { messageObserver = observer; }

void printMessage(Number n) {
  const std::string& text = db::messageEntry(gWorld, n);
  if (messageObserver != nullptr) {
    // The entry's place in the table is its number once rounded and checked.
    messageObserver(static_cast<int>(&text - gWorld.message.data()));
  }
  writeLine(text);
}

}  // namespace player
