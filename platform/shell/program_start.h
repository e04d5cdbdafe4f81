// Starting one of the kit's programs as a child and waiting for it: a
// host seam (platform/host.h). The POSIX host starts host programs
// (program_start_posix.cpp); the browser host, which has no processes, runs the
// programs linked into the page's module (program_start_browser.cpp).
#pragma once

#include <string>
#include <string_view>

namespace platform::shell {

// The host path of the program a command word names, or "" when there is
// none. A word ending in .exe or .com (any case) names the host program
// without that ending (tried first), or else the file as written. A word
// holding `\`, `/` or a drive is a DOS name resolved as such; any other is
// looked for in the folder of the running program, then in each folder of
// PATH (empty entries are skipped: they do not stand for the working
// folder), first as written and then without regard to letter case. Only a
// regular file the user may run counts.
std::string findProgram(std::string_view word);

// The folder of the running program ("" when the host does not tell).
std::string ownProgramFolder();

// Makes a host folder the working folder; false when it cannot be entered.
bool enterHostFolder(const std::string& folder);

// Starts the program with posix_spawn, never through a shell, its argument
// list being its name and, when `tail` is not empty, the tail as one
// argument (CP850 bytes, as a DOS program receives its command tail). The
// console is flushed and the terminal handed over first and taken back
// afterwards; while the child runs, interrupt and quit keys are the child's
// alone. With `discardOutput` the child's standard output is /dev/null.
// False when the child could not be started; otherwise true once it ended.
bool startAndWait(const std::string& path, std::string_view tail, bool discardOutput);

// A program that runs inside the running one (the browser host): its name
// (lower case) as a command word names it in any letter case, and `run` gets the command
// tail and gives the exit code.
struct ModuleProgram {
  const char* name;
  int (*run)(std::string_view tail);
};

// The browser host's programs, a table owned by the caller (its main). The
// POSIX host has no such table: it starts host programs.
void setModulePrograms(const ModuleProgram* table, int count);

}  // namespace platform::shell
