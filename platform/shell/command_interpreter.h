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

}  // namespace platform
