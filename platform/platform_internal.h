// Internal seams of the platform layer: what its modules ask of each other
// and of the host. Not for use outside platform/.
#pragma once

#include <string>
#include <string_view>

#include "platform/host.h"

namespace platform {

// --- console.cpp -----------------------------------------------------------
// End-of-program work of the console: a pending CR written, the terminal's
// default colours restored, everything flushed.
void consoleFinish();
// toHostText, but BEL, BS, LF and CR too are shown as glyphs (only TAB
// stays a control), so the text is one line: for the error stop's line.
std::string toHostGlyphs(std::string_view cp850);
// Chooses the character set console text is converted to (consoleInit
// uses the locale's; tests choose others).
void consoleUseCharset(const std::string& charset);
// True once colours were set on the terminal (the signal path resets them).
bool consoleColoursChanged();
// After a stop: the colours set before it, written again.
void consoleResume();
// Sets the output column to where the terminal says the cursor is.
void consoleSetColumn(int column);
// True when escape sequences reach a terminal (not a pipe, a capture, a
// dumb terminal or discarded output).
bool consoleAcceptsControls();

// --- keyboard.cpp / keyboard_posix.cpp -------------------------------------
// End-of-program work of the keyboard: mouse reporting off, the terminal's
// own mode back, input read ahead but not used handed back where the host
// allows it (a file on standard input), so a parent program goes on reading
// where this one stopped.
void keyboardFinish();
// Puts the terminal in raw mode when standard input is one (idempotent).
void keyboardInit();

// Input in a single-byte locale set: `table` gives the CP850 code of each
// byte (-1: none); nullptr returns to UTF-8 input. Used by decodeKeyBytes.
void setSingleByteInput(const int* table);

// --- error_stop.cpp ---------------------------------------------------------
// Runs the exit work (hooks, console, keyboard) once; later calls do nothing.
void runExitWork();
// Registers runExitWork with atexit (once), so a return from main restores
// the terminal too.
void registerExitWork();

// --- the host ----------------------------------------------------------------
// What a host supplies (the POSIX terminal or the browser page): host.h.

// True when `charset` names UTF-8 in any of its usual spellings.
bool isUtf8Charset(std::string_view charset);

}  // namespace platform
