// vorn test: plays walkthrough transcripts against a game with the player's
// own code and reports, for each, `ok` or the first difference; records a
// transcript (--grabar) and refreshes one's expected text (--actualizar).
#pragma once

#include "vorn/command_line.h"

namespace vorn {

// vorn test [--grabar | --actualizar] NAME FILE...
// Exit status: 0 when every transcript is ok (or was written), 1 when one
// differs or cannot be read or written, or the game cannot be played; 2
// for a command line that does not fit.
int runTest(const Args& args);

}  // namespace vorn
