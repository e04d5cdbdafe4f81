// The kit's own small DOS command interpreter.
//
// runCommandLine parses one DOS command line itself and never hands it to a
// shell: built-in `type`, `copy`, `mkdir`/`md`, redirection `> nul`, and the
// kit's programs started as children with the command tail as one argument.
#pragma once

#include <string_view>

namespace platform {

// Runs one command line (CP850) and waits until it has ended. The
// interpreter's own complaints are one Spanish line each on the console; no
// result is returned because no caller examines one.
void runCommandLine(std::string_view line);

// A host's say over the programs a command line starts: `hook` is offered
// each program line first (the command word as typed and its tail, CP850)
// and returns true when it has dealt with the line itself (run the program
// inside the host, or noted it), false to let the program start as a child.
// Built-in commands never reach it. nullptr, the default, starts every
// program as a child.
using ProgramStartHook = bool (*)(std::string_view word, std::string_view tail);
void setProgramStartHook(ProgramStartHook hook);

}  // namespace platform
