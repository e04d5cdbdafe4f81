// The player's own output and input, each step reported to the front end
// (player/events.h) as it happens: every text, clear screen, picture, line
// and key of the player goes through these.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "lineinput/line_input.h"
#include "player/events.h"

namespace player {

// Writes CP850 text to the console, then tells textWritten.
void writeText(std::string_view cp850);
void writeLine(std::string_view cp850);
void writeNewLine();

// Clears the screen, then tells screenCleared.
void clearTheScreen();

// Tells keyWanted, then waits for a key and throws it away.
void waitForKey(Wait what);

// Writes `prompt`, tells lineWanted, then reads one edited line (with
// `history` when given). With `actionKeys`, one of them ends the line at
// once as lineinput::readLine says, and `*pressed` gets it.
std::string askLine(Wait what, std::string_view prompt, lineinput::LineHistory* history = nullptr,
                    std::span<const int> actionKeys = {}, int* pressed = nullptr);

// Tells pictureShown; unless the host showed it, starts the viewer with
// `name` as its command tail; then tells pictureGone.
void showPicture(std::string_view name);

}  // namespace player

namespace player {

// Tells programEnded (runPlayer returning to its host).
void reportProgramEnded();

}  // namespace player
