// A short pause with the screen showing what was written: the player's
// glimpse of the title file before the first location. Only the platform
// layer touches the host's clocks.
#pragma once

namespace platform {

// Flushes the console and pauses for `milliseconds`.
void pause(int milliseconds);

}  // namespace platform
