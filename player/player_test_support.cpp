/*
 * Builds small worlds, starts them through startQuietGame and redirects console and keyboard for
 * the life of a ScreenAndKeys object.
 */
#include "player/player_test_support.h"

#include "platform/console.h"
#include "platform/keyboard.h"
#include "player/quiet_turn.h"

namespace player::fixtures {

db::World finishedWorld(int locations, int objects) {
  db::World world;
  world.finished = 1;
  world.locationCount = static_cast<db::Number>(locations);
  world.objectCount = static_cast<db::Number>(objects);
  world.carryLimit = static_cast<db::Number>(objects);
  // The tables must match the counts set above; element 0 exists besides the numbered entries, so
  // the loops start at 1.
  db::makeLocationTable(world, locations);
  db::makeObjectTable(world, objects);
  for (int l = 1; l <= locations; ++l)
    world.locations[l].description = "Localidad " + std::to_string(l);
  for (int o = 1; o <= objects; ++o) world.objects[o].name = "objeto " + std::to_string(o);
  return world;
}

void setCommand(db::World& world, int slot, const std::string& phrase,
                const std::vector<Line>& lines) {
  world.commandPhrase[slot] = phrase;
  world.commandAction[slot] = db::ActionTable{};
  for (std::size_t i = 0; i < lines.size(); ++i) world.commandAction[slot][i + 1] = lines[i];
  // Only ever raised: filling slot 3 makes it at least 4, and filling slot 1 afterwards leaves it
  // there.
  if (world.nextCommandSlot <= slot) world.nextCommandSlot = static_cast<db::Number>(slot + 1);
}

void useWorld(const db::World& world) { startQuietGame(world); }

ScreenAndKeys::ScreenAndKeys(const std::string& keys) {
  platform::captureConsoleForTest(&captured_);
  platform::scriptKeysForTest(keys);
}

ScreenAndKeys::~ScreenAndKeys() {
  platform::stopScriptedKeysForTest();
  platform::captureConsoleForTest(nullptr);
}

std::string ScreenAndKeys::take() {
  // A moved-from string has unspecified content, so it is cleared before the console adds to it
  // again.
  std::string out = std::move(captured_);
  captured_.clear();
  return out;
}

}  // namespace player::fixtures
