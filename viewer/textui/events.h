// One polling read of keyboard and mouse for the viewer's text screen:
// queued events first, then a key, then a mouse button held down. Never
// waits (it gives the host a short rest through the DOS idle call).
#pragma once

#include <cstdint>

#include "platform/keyboard.h"

namespace textui {

// What pollEvent reports.
constexpr int kEventNone = 0;
constexpr int kEventKey = 1;
constexpr int kEventMouseButton = 3;

// Key codes are the platform keyboard's (platform/keyboard.h): a key with
// a character is its code 0..255; a key whose character byte is 0 or E0h
// is 256 + its scan code.

// The key code of a BIOS key word (scan code << 8 | character). The
// keypad's grey plus and minus (552Bh, 532Dh) are taken as 4E2Bh and
// 4A2Dh and come as 256 + scan code too.
int keyCodeOf(uint16_t biosKeyWord);

// The BIOS key word for a key code of the platform keyboard.
uint16_t biosKeyWordOf(int platformKey);

// One pass: 0 nothing, 1 a key (its code in *key), 3 a mouse button held.
int pollEvent(int* key);

// Puts an event in the ring of 10 that pollEvent takes from first. False
// when the ring is full.
bool queueEvent(int kind, int value);
void clearQueuedEvents();

// Where keys come from: the platform keyboard (nullptr), or a test's
// script giving one platform key event per call.
using KeyEventSource = platform::KeyEvent (*)();
void setKeyEventSourceForTest(KeyEventSource source);

// Empties the keyboard buffer (DOS function 0Ch): a terminal's type-ahead
// is thrown away; a pipe's or a test's script is kept.
void flushKeys();

}  // namespace textui
