// The editor's command shell: start-up, the banner block, the command
// table and the main loop that reads and runs commands and carries out the
// save and load requests between them.
#pragma once

#include <string_view>

namespace editor {

// One entry of the command table: up to three forms (long, a second long
// spelling, short; empty = none) and what the command does.
struct ShellCommand {
  std::string_view forms[3];
  void (*run)();
};

// The command table, in the order commands are compared.
extern const ShellCommand shellCommands[];
extern const int shellCommandCount;

// The entry whose forms include `line` exactly (case-sensitive, trailing
// blanks count), or nullptr.
const ShellCommand* findShellCommand(std::string_view line);

// Prints the banner block: the product banner, the title line and "Ok.".
void printBanner();

// Reads one line at "? " and runs it; a line that matches no command is
// answered with "Error de sintaxis en la orden:" and the line.
void readAndRunCommand();

// The whole editor: light grey on black and the one clear screen, start
// values, then the main loop. Returns never: "end" or the end of input ends
// the program.
[[noreturn]] void runEditor();

}  // namespace editor
