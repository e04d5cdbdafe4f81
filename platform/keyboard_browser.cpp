// The browser page's keyboard: the bytes its terminal sends (keys as a
// terminal gives them, UTF-8) and what its command field hands over,
// queued by the page. A wait for them suspends the program through
// Asyncify until the page has input, so the page keeps running meanwhile.
#include <emscripten.h>

#include "platform/host.h"
#include "platform/platform_internal.h"

namespace {

EM_JS(int, vornHostInputLength, (), { return vornHost.inputLength(); });

EM_JS(void, vornHostTakeInput, (char* bytes, int length),
      { HEAPU8.set(vornHost.takeInput(length), bytes); });

// Resolves when input is queued, or after `milliseconds` (-1: no limit).
// `settled`: the program waits for the player (a key, a line, the viewer's
// poll), not for the rest of a key's bytes.
EM_ASYNC_JS(void, vornHostWaitInput, (int milliseconds, int settled),
            { await vornHost.waitInput(milliseconds, settled != 0); });

EM_JS(void, vornHostKeyWait, (int waiting), { vornHost.keyWait(waiting != 0); });

bool setUp = false;
bool moduleProgramRunning = false;

}  // namespace

namespace platform::host {

void useInputCharset(const std::string&) { setSingleByteInput(nullptr); }

void setUpInput() {
  if (setUp) return;
  setUp = true;
  useInputCharset("UTF-8");
}

InputKind inputKind() { return kInputTerminal; }

// The page's terminal is always raw, and there are neither signals, nor
// jobs, nor child processes; a program run in the module is the child.
void leaveRawMode() {}
void enterRawMode() {}
void setChildRunning(bool running) { moduleProgramRunning = running; }
void setChildPid(int) {}
int takeEndSignal() { return 0; }
bool takeContinued() { return false; }
bool takeDeferredStop() { return false; }
void stopAfterChild() {}
void stopSelf() {}
void stopProgram() {}
bool terminalWentAway() { return false; }
void noteMouseReporting(bool) {}
void noteAlternateScreen(bool, std::string_view) {}

bool ownsTerminalLine() { return !moduleProgramRunning; }

ReadResult readInput(std::string& buffer, int waitMs) {
  int length = vornHostInputLength();
  if (length == 0) {
    if (waitMs == 0) return kReadNothing;
    // A limited wait here is for the rest of an escape sequence.
    vornHostWaitInput(waitMs, waitMs < 0 ? 1 : 0);
    length = vornHostInputLength();
    if (length == 0) return kReadNothing;
  }
  std::size_t at = buffer.size();
  buffer.resize(at + static_cast<std::size_t>(length));
  vornHostTakeInput(buffer.data() + at, length);
  return kReadSome;
}

bool unreadInput(std::size_t count) { return count == 0; }

void noteKeyWait(bool waiting) { vornHostKeyWait(waiting ? 1 : 0); }

void waitForInput(int milliseconds) {
  if (vornHostInputLength() == 0) vornHostWaitInput(milliseconds, 1);
}

}  // namespace platform::host
