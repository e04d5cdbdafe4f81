// Ending a program: exit hooks, the console flushed, the terminal restored,
// and the error stop's line on standard error.
#include "platform/error_stop.h"

#include <cstdlib>
#include <new>
#include <string>

#include "platform/console.h"
#include "platform/platform_internal.h"
#include "platform/platform_messages.h"

namespace platform {

namespace {

constexpr int kMaxHooks = 8;

struct ExitState {
  std::string name = "vorn";
  void (*hooks[kMaxHooks])() = {};
  int hookCount = 0;
  bool done = false;
  bool registered = false;
  int replacedStatus = -1;  // -1: programExit's own status
};

ExitState exitState;

void exitWorkAtExit() { runExitWork(); }

}  // namespace

// The new handler: memory ran out. The error stop's own few small
// allocations normally succeed once the large one has failed; if even they
// fail, the terminal is still restored and the line is a fixed one.
void outOfMemory() {
  static bool once = false;
  if (once) {
    static constexpr char kLine[] = "memoria insuficiente\n";
    int ignored = 0;
    (void)host::writeAll(2, std::string_view(kLine, sizeof kLine - 1), &ignored);
    std::_Exit(1);
  }
  once = true;
  errorStop(messages::kOutOfMemory);
}

void setProgramName(std::string_view name) {
  exitState.name.assign(name);
  std::set_new_handler(outOfMemory);
}

std::string_view programName() { return exitState.name; }

void atProgramExit(void (*hook)()) {
  if (hook == nullptr || exitState.hookCount >= kMaxHooks) return;
  exitState.hooks[exitState.hookCount++] = hook;
}

void runExitWork() {
  if (exitState.done) return;
  exitState.done = true;
  // Hooks first: they may still write to the terminal (leaving the
  // viewer's alternate screen) before it gets its own mode back.
  for (int i = 0; i < exitState.hookCount; ++i) exitState.hooks[i]();
  consoleFinish();
  keyboardFinish();
}

void registerExitWork() {
  if (exitState.registered) return;
  exitState.registered = true;
  std::atexit(exitWorkAtExit);
}

void replaceExitStatus(int status) { exitState.replacedStatus = status; }

void programExit(int status) {
  runExitWork();
  host::endProgram(exitState.replacedStatus >= 0 ? exitState.replacedStatus : status);
}

void errorStop(std::string_view message) {
  // Already on the way out (a failure found by the exit work itself): the
  // exit handlers must not run a second time.
  bool exiting = exitState.done;
  consoleInit();
  // On a terminal the report starts on a line of its own.
  if (consoleIsTerminal() && outputColumn() != 0) newLine();
  runExitWork();
  std::string line = toHostGlyphs(exitState.name);
  line += ": ";
  line += toHostGlyphs(message);
  line += '\n';
  // Standard error that fails too leaves nothing more to tell.
  int ignored = 0;
  (void)host::writeAll(2, line, &ignored);
  // Already on the way out: the exit handlers must not run again.
  if (exiting) host::endProgramAtOnce(1);
  host::endProgram(1);
}

}  // namespace platform
