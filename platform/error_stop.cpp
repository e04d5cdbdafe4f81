// Ending a program: exit hooks, the console flushed, the terminal restored,
// and the error stop's line on standard error.
#include "platform/error_stop.h"

#include <cstdlib>
#include <string>

#include "platform/console.h"
#include "platform/platform_internal.h"

namespace platform {

namespace {

constexpr int kMaxHooks = 8;

struct ExitState {
  std::string name = "vorn";
  void (*hooks[kMaxHooks])() = {};
  int hookCount = 0;
  bool done = false;
  bool registered = false;
};

ExitState exitState;

void exitWorkAtExit() { runExitWork(); }

}  // namespace

void setProgramName(std::string_view name) { exitState.name.assign(name); }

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

void programExit(int status) {
  runExitWork();
  host::endProgram(status);
}

void errorStop(std::string_view message) {
  consoleInit();
  // On a terminal the report starts on a line of its own.
  if (consoleIsTerminal() && outputColumn() != 0) newLine();
  runExitWork();
  std::string line = toHostGlyphs(exitState.name);
  line += ": ";
  line += toHostGlyphs(message);
  line += '\n';
  host::writeAll(2, line);
  host::endProgram(1);
}

}  // namespace platform
