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

// Why the program waits (host.js's waitInput takes the number).
enum class WaitReason {
  kSequenceRest = 0,  // the rest of a key's bytes (an escape sequence)
  kPlayer = 1,        // the player's key or line
  kPoll = 2,          // a polling loop's rest (the viewer waiting for a key)
};

// Resolves when input is queued, or after `milliseconds` (-1: no limit).
EM_ASYNC_JS(void, vornHostWaitInput, (int milliseconds, int reason),
            { await vornHost.waitInput(milliseconds, reason); });

void waitFor(int milliseconds, WaitReason reason) {
  vornHostWaitInput(milliseconds, static_cast<int>(reason));
}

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
    waitFor(waitMs, waitMs < 0 ? WaitReason::kPlayer : WaitReason::kSequenceRest);
    length = vornHostInputLength();
    if (length == 0) return kReadNothing;
  }
  std::size_t at = buffer.size();
  buffer.resize(at + static_cast<std::size_t>(length));
  vornHostTakeInput(buffer.data() + at, length);
  return kReadSome;
}

bool unreadInput(std::size_t count) { return count == 0; }

// Without a limit: in the page nothing but input changes what a polling
// loop looks at, so a limit would only wake the program for nothing.
void waitForInput(int) {
  if (vornHostInputLength() == 0) waitFor(-1, WaitReason::kPoll);
}

}  // namespace platform::host
