// Command-definition mode: the author adds author commands, one after the
// other in the slot nextCommandSlot, each a phrase with either a predefined
// action (codes 2 to 7) or a microlanguage program of up to 15 lines
// (code 1).
#pragma once

#include <string_view>

namespace editor {

// True when a phrase would read back from a game file as it is: no comma,
// and not beginning with a blank or a double quote.
bool phraseCanBeStored(std::string_view phrase);

// "cmode" / "vorn": the mode's own prompt loop; returns when the author
// leaves with "def mode", "id" or "dm".
void runCommandMode();

// "def pal" / "dp": one definition in slot nextCommandSlot.
void defineCommand();

// The microlanguage entry of code 1: keyword lines from line 1 until "ret"
// or line 15, then nextCommandSlot advances.
void enterProgram();

}  // namespace editor
