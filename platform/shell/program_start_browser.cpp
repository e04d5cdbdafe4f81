// Program start on the browser host: a page has no processes, so a
// command word names one of the programs linked into the module, and
// starting it is a call that returns its exit code.
#include <emscripten.h>

#include <string>

#include "platform/console.h"
#include "platform/error_stop.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/platform_internal.h"
#include "platform/shell/command_line.h"
#include "platform/shell/program_start.h"

namespace platform::shell {

namespace {

struct ModuleTable {
  const ModuleProgram* programs = nullptr;
  int count = 0;
};

ModuleTable table;

// The page hears of each start and end (it tells a screen reader which
// picture is shown).
EM_JS(void, vornHostProgramStarts, (const char* name, const char* tail),
      { vornHost.programStarts(UTF8ToString(name), UTF8ToString(tail)); });

EM_JS(void, vornHostProgramEnds, (int status), { vornHost.programEnds(status); });

const ModuleProgram* programNamed(std::string_view word) {
  for (int i = 0; i < table.count; ++i)
    if (equalsIgnoringCase(word, table.programs[i].name)) return &table.programs[i];
  return nullptr;
}

}  // namespace

void setModulePrograms(const ModuleProgram* programs, int count) {
  table.programs = programs;
  table.count = count;
}

std::string ownProgramFolder() { return {}; }

std::string findProgram(std::string_view word) {
  const ModuleProgram* program = programNamed(word);
  return program ? std::string(program->name) : std::string();
}

bool startAndWait(const std::string& path, std::string_view tail, bool discardOutput) {
  const ModuleProgram* program = programNamed(path);
  if (program == nullptr) return false;
  consoleFlush();
  // The program names itself in its error stops, as a child would; the
  // caller's name and end-of-input status come back afterwards.
  std::string caller(programName());
  setProgramName(program->name);
  vornHostProgramStarts(program->name, toHostText(tail).c_str());
  if (discardOutput) discardConsoleOutputForTest(true);
  host::setChildRunning(true);
  int status = program->run(tail);
  // The console's part of the program's end, as when a child ends (the
  // child does not own the terminal's line).
  consoleFinish();
  host::setChildRunning(false);
  if (discardOutput) discardConsoleOutputForTest(false);
  vornHostProgramEnds(status);
  setProgramName(caller);
  setEndOfInputStatus(0);
  return true;
}

}  // namespace platform::shell
