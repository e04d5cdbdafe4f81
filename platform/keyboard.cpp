// The keyboard: key presses from standard input or a test script, decoded
// by decodeKeyBytes, with the break key, end of input, raw key bytes and
// the mouse state kept from reports.
#include "platform/keyboard.h"

#include <chrono>

#include "platform/console.h"
#include "platform/error_stop.h"
#include "platform/platform_internal.h"

namespace platform {

namespace {

// How long the rest of an escape sequence may take to arrive after its
// ESC (a lone Esc is a key of its own). A UTF-8 character begun is waited
// for as long as it takes: a slow link splits one between reads.
constexpr int kSequenceWaitMs = 50;
// How long the terminal may take to answer where its cursor is.
constexpr int kCursorAnswerMs = 500;
constexpr int kMaxContinueHooks = 4;

constexpr char kMouseOn[] = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr char kMouseOff[] = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

struct KeyboardState {
  std::string buffer;  // bytes read and not yet decoded, from `pos`
  std::size_t pos = 0;
  bool scripted = false;  // the buffer is a test script (all of the input)
  bool skipLf = false;    // an Enter from a lone CR: an LF right after it is part of it
  int pendingScan = -1;   // readRawKeyByte's scan code still to give
  MouseState mouse;
  int endStatus = 0;
  bool mouseReporting = false;
  bool released = false;
  void (*continueHooks[kMaxContinueHooks])() = {};
  int continueHookCount = 0;
  KeySource source = nullptr;  // see setKeySource
  bool ended = false;          // the input ended while a source was set
};

KeyboardState kb;

// The end of input: the program ends, unless a key source's host takes
// the end back (setKeySource), in which case an Enter is given.
KeyEvent endOfInput() {
  if (kb.source == nullptr)
    programExit(host::terminalWentAway() ? host::kHangUpStatus : kb.endStatus);
  kb.ended = true;
  KeyEvent ev;
  ev.kind = KeyEvent::kKey;
  ev.key = kKeyEnter;
  return ev;
}

// After a stop: raw mode and mouse reporting came back in the signal
// handler; the colours and the screens of the layer's users come back here.
void afterContinue() {
  consoleResume();
  for (int i = 0; i < kb.continueHookCount; ++i) kb.continueHooks[i]();
  consoleFlush();
}

bool fromTerminal() { return !kb.scripted && host::inputKind() == host::kInputTerminal; }

// True when `bytes` begins a UTF-8 character that more bytes may complete.
bool startsIncompleteCharacter(std::string_view bytes) {
  unsigned char c = static_cast<unsigned char>(bytes[0]);
  if (c < 0x80 || c == 0x1b) return false;
  std::size_t used = 0;
  KeyEvent ev = decodeKeyBytes(bytes, false, &used);
  return ev.kind == KeyEvent::kNone && used == 0;
}

void noteMouse(const MouseReport& m) {
  kb.mouse.present = true;
  kb.mouse.column = m.column;
  kb.mouse.row = m.row;
  bool* button =
      m.button == 0 ? &kb.mouse.left : (m.button == 1 ? &kb.mouse.middle : &kb.mouse.right);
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
    if (host::takeContinued()) afterContinue();
    std::string_view avail(kb.buffer.data() + kb.pos, kb.buffer.size() - kb.pos);
    if (avail.empty()) {
      compact();
      if (kb.scripted) return endOfInput();
      // Output reaches the screen before the program waits for a key; keys
      // typed ahead are taken without a write for each (a piped game of
      // many lines would otherwise make one system call per key).
      if (wait) consoleFlush();
      host::ReadResult r = host::readInput(kb.buffer, wait ? -1 : 0);
      if (r == host::kReadEnd) return endOfInput();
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
    if (used == 0 && !kb.scripted && startsIncompleteCharacter(avail)) {
      // A character begun waits for the rest of its bytes: without a wait
      // for a key, it is there to be taken by the next poll.
      consoleFlush();
      host::ReadResult r = host::readInput(kb.buffer, wait ? -1 : 0);
      if (r == host::kReadEnd) return endOfInput();
      if (r == host::kReadNothing) return KeyEvent{};
      continue;
    }
    if (used == 0 && avail[0] == '\r' && fromTerminal()) {
      // Enter on a terminal is a CR of its own: the byte after it is the
      // next key, maybe for another program (an LF after it is still part
      // of it, see skipLf).
      ev = decodeKeyBytes(avail, true, &used);
    }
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
      if (ev.key == kKeyCtrlZ && fromTerminal()) {
        host::stopProgram();
        continue;
      }
      return ev;
    }
    if (ev.kind == KeyEvent::kMouse) {
      noteMouse(ev.mouse);
      if (wantMouse) return ev;
    }
  }
}

// One key for a program's request: from the key source when one is set,
// otherwise (or when the source says so) from standard input.
int takeKey(KeyRequest request) {
  if (kb.source != nullptr) {
    if (kb.ended) return kKeyEnter;
    int key = kb.source(request);
    if (key == kNoMoreKeys) {
      kb.ended = true;
      return kKeyEnter;
    }
    if (key != kKeyFromKeyboard) return key;
  }
  for (;;) {
    KeyEvent ev = nextEvent(true, false);
    if (ev.kind == KeyEvent::kKey) return ev.key;
  }
}

}  // namespace

int readKey() { return takeKey(KeyRequest::kRead); }

void waitKey() { takeKey(KeyRequest::kWait); }

void setKeySource(KeySource source) {
  kb.source = source;
  kb.ended = false;
}

bool inputEnded() { return kb.ended; }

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

void childStarted(int pid) { host::setChildPid(pid); }

void childStopped() {
  if (host::takeDeferredStop()) host::stopAfterChild();
}

namespace {

// Reads the terminal's answer to "where is the cursor" (ESC [ row ; column
// R) from what arrives, keeping every other byte for the key reader. The
// column is 1-based; false when no answer came in time.
bool readCursorAnswer(std::size_t from, int* column) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kCursorAnswerMs);
  for (;;) {
    std::size_t at = kb.buffer.find("\x1b[", from);
    while (at != std::string::npos) {
      std::size_t i = at + 2;
      int numbers[2] = {0, 0};
      int count = 0;
      bool digits = false;
      while (i < kb.buffer.size() && count < 2) {
        char c = kb.buffer[i];
        if (c >= '0' && c <= '9') {
          if (numbers[count] < 10000) numbers[count] = numbers[count] * 10 + (c - '0');
          digits = true;
        } else if (c == ';' && digits && count == 0) {
          ++count;
          digits = false;
        } else {
          break;
        }
        ++i;
      }
      if (count == 1 && digits && i < kb.buffer.size() && kb.buffer[i] == 'R') {
        kb.buffer.erase(at, i + 1 - at);
        *column = numbers[1];
        return true;
      }
      if (i >= kb.buffer.size()) break;  // an answer still arriving
      at = kb.buffer.find("\x1b[", at + 1);
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    if (host::readInput(kb.buffer, static_cast<int>(left.count())) != host::kReadSome) return false;
  }
}

// The output column as the terminal has it, after a child wrote there: the
// console counts only what this program wrote.
void takeColumnFromTerminal() {
  if (!fromTerminal() || !consoleIsTerminal() || !consoleAcceptsControls()) return;
  putTerminalControl("\x1b[6n");
  consoleFlush();
  int column = 0;
  if (readCursorAnswer(kb.pos, &column) && column >= 1) consoleSetColumn(column - 1);
}

}  // namespace

void reclaimTerminal(ChildEnding ending) {
  if (!kb.released) return;
  kb.released = false;
  host::setChildRunning(false);
  // A child killed by a signal could not leave the terminal as it found
  // it: the alternate screen, mouse modes and a hidden cursor go.
  if (ending.bySignal) {
    putTerminalControl("\x1b[0m\x1b[?1049l\x1b[?1006l\x1b[?1002l\x1b[?1000l\x1b[?25h");
    consoleFlush();
  }
  host::enterRawMode();
  // SIGTERM or SIGHUP while the child ran: it was passed on; now this
  // program ends too, the terminal restored.
  if (int sig = host::takeEndSignal()) programExit(128 + sig);
  takeColumnFromTerminal();
  // Ctrl-C in the child is the break key of this program too.
  if (ending.byBreak) programExit(130);
  if (kb.mouseReporting) {
    putTerminalControl(kMouseOn);
    consoleFlush();
    host::noteMouseReporting(true);
  }
  // A stop meant for this program whose child ended before stopping.
  if (host::takeDeferredStop()) host::stopSelf();
}

void atTerminalContinue(void (*hook)()) {
  if (hook == nullptr || kb.continueHookCount >= kMaxContinueHooks) return;
  kb.continueHooks[kb.continueHookCount++] = hook;
}

void noteAlternateScreen(bool on, std::string_view leave) { host::noteAlternateScreen(on, leave); }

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
