// The keyboard: key presses from standard input or a test script, decoded
// by decodeKeyBytes, with the break key, end of input, raw key bytes and
// the mouse state kept from reports.
#include "platform/keyboard.h"

#include "platform/console.h"
#include "platform/error_stop.h"
#include "platform/platform_internal.h"

namespace platform {

namespace {

// How long the rest of an escape sequence or of a UTF-8 character may take
// to arrive after its first byte.
constexpr int kSequenceWaitMs = 50;

constexpr char kMouseOn[] = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr char kMouseOff[] = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

struct KeyboardState {
  std::string buffer;      // bytes read and not yet decoded, from `pos`
  std::size_t pos = 0;
  bool scripted = false;   // the buffer is a test script (all of the input)
  bool skipLf = false;     // an Enter from a lone CR: an LF right after it is part of it
  int pendingScan = -1;    // readRawKeyByte's scan code still to give
  MouseState mouse;
  int endStatus = 0;
  bool mouseReporting = false;
  bool released = false;
};

KeyboardState kb;

[[noreturn]] void endOfInput() { programExit(kb.endStatus); }

void noteMouse(const MouseReport& m) {
  kb.mouse.present = true;
  kb.mouse.column = m.column;
  kb.mouse.row = m.row;
  bool* button = m.button == 0 ? &kb.mouse.left : (m.button == 1 ? &kb.mouse.middle : &kb.mouse.right);
  *button = m.pressed;
}

void compact() {
  if (kb.pos >= kb.buffer.size()) {
    kb.buffer.clear();
    kb.pos = 0;
  } else if (kb.pos > 4096) {
    kb.buffer.erase(0, kb.pos);
    kb.pos = 0;
  }
}

// The next event. With `wait` false, returns kNone when no byte is ready;
// mouse events are returned only when `wantMouse` is set.
KeyEvent nextEvent(bool wait, bool wantMouse) {
  consoleInit();
  for (;;) {
    std::string_view avail(kb.buffer.data() + kb.pos, kb.buffer.size() - kb.pos);
    if (avail.empty()) {
      compact();
      if (kb.scripted) endOfInput();
      // Output reaches the screen before the program waits for a key; keys
      // typed ahead are taken without a write for each (a piped game of
      // many lines would otherwise make one system call per key).
      if (wait) consoleFlush();
      host::ReadResult r = host::readInput(kb.buffer, wait ? -1 : 0);
      if (r == host::kReadEnd) endOfInput();
      if (r == host::kReadNothing) return KeyEvent{};
      continue;
    }
    if (kb.skipLf) {
      kb.skipLf = false;
      if (avail[0] == '\n') {
        ++kb.pos;
        continue;
      }
    }
    std::size_t used = 0;
    KeyEvent ev = decodeKeyBytes(avail, kb.scripted, &used);
    if (used == 0) {
      // The start of a sequence: give the rest a short time to arrive. A CR
      // waits only for bytes already there (an LF pasted with it).
      int waitMs = avail[0] == '\r' ? 0 : kSequenceWaitMs;
      if (waitMs > 0) consoleFlush();
      host::ReadResult r = host::readInput(kb.buffer, waitMs);
      if (r == host::kReadSome) continue;
      avail = std::string_view(kb.buffer.data() + kb.pos, kb.buffer.size() - kb.pos);
      ev = decodeKeyBytes(avail, true, &used);
      if (used == 0) used = 1;  // cannot happen; never stall on a byte
    }
    bool loneCr = avail[0] == '\r' && used == 1;
    kb.pos += used;
    if (ev.kind == KeyEvent::kKey) {
      if (loneCr) kb.skipLf = true;
      if (ev.key == kKeyBreak) programExit(130);
      return ev;
    }
    if (ev.kind == KeyEvent::kMouse) {
      noteMouse(ev.mouse);
      if (wantMouse) return ev;
    }
  }
}

}  // namespace

int readKey() {
  for (;;) {
    KeyEvent ev = nextEvent(true, false);
    if (ev.kind == KeyEvent::kKey) return ev.key;
  }
}

void waitKey() {
  host::noteKeyWait(true);
  readKey();
  host::noteKeyWait(false);
}

KeyEvent pollKeyEvent() {
  consoleFlush();
  if (kb.pendingScan >= 0) {
    // A raw reader left half a key: give the whole key now.
    int scan = kb.pendingScan;
    kb.pendingScan = -1;
    KeyEvent ev;
    ev.kind = KeyEvent::kKey;
    ev.key = kKeyExtended + scan;
    return ev;
  }
  return nextEvent(false, true);
}

int readRawKeyByte() {
  if (kb.pendingScan >= 0) {
    int scan = kb.pendingScan;
    kb.pendingScan = -1;
    return scan;
  }
  int key = readKey();
  if (key >= kKeyExtended) {
    kb.pendingScan = key - kKeyExtended;
    return 0;
  }
  return key;
}

MouseState mouseState() { return kb.mouse; }

void setEndOfInputStatus(int status) { kb.endStatus = status; }

void setMouseReporting(bool on) {
  consoleInit();
  if (host::inputKind() != host::kInputTerminal || !consoleIsTerminal()) return;
  if (on == kb.mouseReporting) return;
  putTerminalControl(on ? kMouseOn : kMouseOff);
  consoleFlush();
  kb.mouseReporting = on;
  host::noteMouseReporting(on);
}

void releaseTerminal() {
  consoleInit();
  consoleFlush();
  if (kb.mouseReporting) {
    putTerminalControl(kMouseOff);
    consoleFlush();
    host::noteMouseReporting(false);
  }
  host::leaveRawMode();
  // Keys read ahead belong to the child when it can have them back.
  if (!kb.scripted && host::unreadInput(kb.buffer.size() - kb.pos)) {
    kb.buffer.clear();
    kb.pos = 0;
  }
  kb.released = true;
  host::setChildRunning(true);
}

void reclaimTerminal() {
  if (!kb.released) return;
  kb.released = false;
  host::setChildRunning(false);
  host::enterRawMode();
  if (kb.mouseReporting) {
    putTerminalControl(kMouseOn);
    consoleFlush();
    host::noteMouseReporting(true);
  }
}

void scriptKeysForTest(std::string_view script) {
  kb.buffer.assign(script);
  kb.pos = 0;
  kb.scripted = true;
  kb.skipLf = false;
  kb.pendingScan = -1;
}

void stopScriptedKeysForTest() {
  kb.buffer.clear();
  kb.pos = 0;
  kb.scripted = false;
  kb.skipLf = false;
  kb.pendingScan = -1;
}

void keyboardInit() { host::setUpInput(); }

void keyboardFinish() {
  if (kb.mouseReporting) {
    putTerminalControl(kMouseOff);
    consoleFlush();
    kb.mouseReporting = false;
    host::noteMouseReporting(false);
  }
  host::leaveRawMode();
  if (!kb.scripted && host::unreadInput(kb.buffer.size() - kb.pos)) {
    kb.buffer.clear();
    kb.pos = 0;
  }
}

}  // namespace platform
