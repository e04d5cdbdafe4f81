// The scripted keyboard and mouse for text screen tests (see
// scripted_input.h).
#include "viewer/textui/testing/scripted_input.h"

#include "platform/cp850.h"
#include "viewer/textui/events.h"
#include "viewer/textui/text_screen.h"

namespace textui_testing {

namespace {

// The script's state, shared by the poll callback and the public functions: startScript replaces
// it whole, each poll advances `next`, and results stay readable after stopScript.
struct Script {
  platform::FakePc* pc = nullptr;
  std::vector<Step> steps;
  size_t next = 0;
  int overruns = 0;
  std::vector<Snapshot> snapshots;
};

Script script;

platform::KeyEvent scriptedEvent() {
  platform::KeyEvent ev;
  // Past the end `next` stays put, so stepsTaken never exceeds the script's length.
  if (script.next >= script.steps.size()) {
    ++script.overruns;
    ev.kind = platform::KeyEvent::kKey;
    ev.key = 27;
    if (script.pc) script.pc->setMouse(0, 0, 0);
    return ev;
  }
  const Step& s = script.steps[script.next++];
  // Taken before this step's input is applied, so it shows the screen as earlier steps left it.
  if (s.snapshot) script.snapshots.push_back(takeSnapshot());
  if (script.pc) script.pc->setMouse(s.buttons, s.column, s.row);
  if (s.key != kNoKey) {
    ev.kind = platform::KeyEvent::kKey;
    ev.key = s.key;
  }
  return ev;
}

}  // namespace

void startScript(platform::FakePc* pc, const std::vector<Step>& steps) {
  script = Script{};
  script.pc = pc;
  script.steps = steps;
  textui::setKeyEventSourceForTest(scriptedEvent);
}

void stopScript() {
  textui::setKeyEventSourceForTest(nullptr);
  // Only the machine pointer is dropped; counts and snapshots last until the next startScript.
  script.pc = nullptr;
}

int overruns() { return script.overruns; }

size_t stepsTaken() { return script.next; }

const std::vector<Snapshot>& snapshots() { return script.snapshots; }

// Needs initTextScreen first, because readCell reads through the machine stored there.
Snapshot takeSnapshot() {
  Snapshot s;
  for (int row = 0; row < textui::screenRows(); ++row) {
    std::string text;
    std::vector<uint8_t> attributes;
    for (int column = 0; column < textui::kScreenColumns; ++column) {
      uint8_t ch, attr;
      textui::readCell(column, row, &ch, &attr);
      // Character 0 becomes a blank. CP850 characters above 127 take several UTF-8 bytes, so a
      // byte index into the row is not a column.
      platform::appendUtf8(ch == 0 ? U' ' : platform::cp850ToUnicode(ch), text);
      attributes.push_back(attr);
    }
    s.text.push_back(text);
    s.attributes.push_back(attributes);
  }
  return s;
}

std::vector<Step> keys(const std::vector<int>& codes) {
  std::vector<Step> steps;
  for (int code : codes) {
    // Mouse fields keep their defaults, so each key step also reports buttons up at cell 0,0.
    Step s;
    s.key = code;
    steps.push_back(s);
  }
  return steps;
}

}  // namespace textui_testing
