// Movement: carrying out "ir" and the single-letter directions, and what
// happens whenever the player arrives in a location.
#pragma once

namespace player {

// moveByDirection: appends a blank to rest; its first character picks the
// direction (n, e, s, o). With an exit that way `here` changes; otherwise
// the refusal is printed and moveState becomes kRefused.
void moveByDirection();

// arrive: loads the exits of `here`; an end location (north 99) sets
// playing to kOver; a fatal location (south 99) calls fatalRestart and returns
// at once with restartPending set; otherwise the location is shown.
void arrive();

}  // namespace player
