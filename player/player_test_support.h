// Helpers for the player's tests: small worlds built in code, putting a
// world in place as the player's load does, and capturing the console and
// scripting the keyboard for one test.
#pragma once

#include <string>
#include <vector>

#include "database/world.h"

namespace player::fixtures {

// One action line as {opcode, operand1, operand2, operand3}.
using Line = db::ActionLine;

// A finished world with `locations` locations (all without exits and
// pictures, descriptions "Localidad 1", ...), `objects` objects (nowhere,
// named "objeto 1", ...), carry limit = objects, messages empty.
db::World finishedWorld(int locations, int objects);

// Sets command slot `slot` to `phrase` with `lines` as its action lines 1..
// (the rest zero) and moves nextCommandSlot past it.
void setCommand(db::World& world, int slot, const std::string& phrase,
                const std::vector<Line>& lines);

// Makes `world` the player's world as the player's load leaves it, with
// the exits of location 1 loaded and a game running (playing kOn).
void useWorld(const db::World& world);

// While alive, console output is captured (as UTF-8 on a pipe) and the
// keyboard reads `keys`. The destructor restores both.
class ScreenAndKeys {
 public:
  explicit ScreenAndKeys(const std::string& keys = "");
  ~ScreenAndKeys();
  // Everything written so far; take() also forgets it.
  const std::string& text() const { return captured_; }
  std::string take();

 private:
  std::string captured_;
};

}  // namespace player::fixtures
