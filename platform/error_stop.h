// Ending a program: the error stop and the normal exit, with the terminal
// restored on every way out.
#pragma once

#include <string_view>

namespace platform {

// Names the running program ("vorn22") for the error stop's line. Called
// once at the start of main; from then on an allocation failure anywhere
// (a file or a world too large for memory) ends the program through the
// error stop, the terminal restored, instead of aborting it.
void setProgramName(std::string_view name);
std::string_view programName();

// The error stop: one line on standard error, "<program>: <message>"
// (message in CP850, Spanish, saying what went wrong and where), the
// console flushed, the terminal restored, exit status 1.
[[noreturn]] void errorStop(std::string_view message);

// Ends the program with `status` after flushing the console and restoring
// the terminal.
[[noreturn]] void programExit(int status);

// Registers work to do before the terminal is restored at any exit (for
// example leaving the viewer's alternate screen). At most a few per program.
void atProgramExit(void (*hook)());

// Called by an exit hook that finished the program's work after all (a
// recording saved at the break key): programExit ends with `status` instead
// of the one it was given. The error stop keeps its status 1.
void replaceExitStatus(int status);

}  // namespace platform
