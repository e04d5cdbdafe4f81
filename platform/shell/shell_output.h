// Where the output of a built-in command goes: the console, or nowhere
// while the line was redirected to nul.
#pragma once

#include <string>
#include <string_view>

namespace platform::shell {

// While set, shellText and shellLine write nothing (a "> nul" line).
void setShellOutputDiscarded(bool discarded);

// CP850 text to the console, unless the output is discarded.
void shellText(std::string_view cp850);

// shellText(cp850) and a line end.
void shellLine(std::string_view cp850);

// One complaint line: `message`, and when `name` is not empty " - " and
// the name as the command line gave it. The first complaint of a command
// line is kept, shown or not, as the reason the line did not do all it
// asked.
void shellComplaint(std::string_view message, std::string_view name = {});

// Forgets the kept complaint (a new command line begins).
void forgetShellComplaint();

// The first complaint since the last forgetShellComplaint (without its
// line end); empty when there was none.
const std::string& firstShellComplaint();

}  // namespace platform::shell
