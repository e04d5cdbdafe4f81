// The kit's own small DOS command interpreter.
//
// runCommandLine parses one DOS command line itself and never hands it to a
// shell: built-in `type`, `copy`, `mkdir`/`md`, redirection `> nul`, and the
// kit's programs started as children with the command tail as one argument.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// How a command line went: done, or the first complaint of the
// interpreter about it (one Spanish line, CP850, as it was or would have
// been shown), the reason it did not do all it asked. A program started
// as a child says nothing here about how it ended.
struct CommandOutcome {
  bool ok = true;
  std::string complaint;
};

// Runs one command line (CP850) and waits until it has ended. The
// interpreter's own complaints are one Spanish line each on the console
// (none for a line redirected to nul); the first is also returned.
CommandOutcome runCommandLine(std::string_view line);

// Runs the kit's program `program` (found as a command word is) with
// `tail` as its whole command tail, and waits until it has ended. Nothing
// in the tail is read as a redirection or as a second command: a name from
// game data ("claro.pcx >nul") reaches the program as one argument, as
// written (blanks at either end and anything from a NUL, CR or LF on
// dropped, as for a command line).
void runProgramWithTail(std::string_view program, std::string_view tail);

// The command tail runProgramWithTail hands the program for `tail` (for
// tools that must find what the program will be given, such as the files
// a page must carry).
std::string programTail(std::string_view tail);

// Makes the folder that holds the running program the working folder, so
// that names without a drive name files beside the program (the
// installer's distribution disk, whatever folder it was started from).
// False when the host does not tell the folder or it cannot be entered.
bool enterOwnProgramFolder();

// A host's say over the programs the interpreter starts (from a command
// line or runProgramWithTail): `hook` is offered each one first (the
// command word as typed and its tail, CP850)
// and returns true when it has dealt with the line itself (run the program
// inside the host, or noted it), false to let the program start as a child.
// Built-in commands never reach it. nullptr, the default, starts every
// program as a child.
using ProgramStartHook = bool (*)(std::string_view word, std::string_view tail);
void setProgramStartHook(ProgramStartHook hook);

}  // namespace platform
