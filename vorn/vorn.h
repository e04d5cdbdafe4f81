// vorn, the author's command-line tool: its table of commands and the
// entry point that runs one of them.
#pragma once

#include <string_view>

#include "vorn/command_line.h"

namespace vorn {

// One command of vorn: its name, the line of usage shown by help (after
// "vorn NAME "), a one-line summary, and its handler, which returns the
// program's exit status.
struct Command {
  std::string_view name;
  std::string_view usage;    // CP850
  std::string_view summary;  // CP850
  int (*run)(const Args& args);
};

// The commands, in the order help lists them.
extern const Command kCommands[];
extern const int kCommandCount;

// The status of a command whose game (or source) cannot be read or used,
// the same for every command: 2, as for a command line it cannot use,
// since 1 means the command ran and failed (or found errors, or a
// transcript differs).
inline constexpr int kUnusableInput = 2;

// Runs vorn with the host's arguments (argv[1..]): a command and its
// arguments, "help", "--help", "--version" or nothing. Returns the exit
// status: what the command returns, 2 for a command line vorn cannot use.
int runVorn(int argc, const char* const* argv);

// Prints "Uso: vorn NAME USAGE" for the command `name` on standard error
// and returns 2; for handlers whose arguments do not fit.
int usageError(std::string_view name, std::string_view reason);

}  // namespace vorn
