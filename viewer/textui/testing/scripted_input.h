// Test support for the viewer's text screen: a script of key presses and
// mouse states that the event poll reads one step per call, with snapshots
// of the screen taken when a step is reached, and the screen as text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pc/testing/fake_machines.h"

namespace textui_testing {

constexpr int kNoKey = -1;

// One poll of the keyboard: a key (or none), and the mouse as the driver
// reports it from then on.
struct Step {
  int key = kNoKey;
  int buttons = 0;  // bit 0 left, bit 1 right
  int column = 0, row = 0;
  bool snapshot = false;  // take a snapshot of the screen before this step
};

// A screen as two pictures: characters (UTF-8, one string per row) and
// attributes (one byte per cell).
struct Snapshot {
  std::vector<std::string> text;
  std::vector<std::vector<uint8_t>> attributes;
};

// Starts a script on `pc` (nullptr: keys only). The event poll of
// viewer/textui reads it; once it is used up every poll gives Esc and
// counts an overrun.
void startScript(platform::FakePc* pc, const std::vector<Step>& steps);
void stopScript();
int overruns();
size_t stepsTaken();
const std::vector<Snapshot>& snapshots();

// The text screen as it is now (through viewer/textui's screen state).
Snapshot takeSnapshot();

// Key steps for a list of key codes.
std::vector<Step> keys(const std::vector<int>& codes);

}  // namespace textui_testing
