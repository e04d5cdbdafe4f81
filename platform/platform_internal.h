// Internal seams of the platform layer: what its modules ask of each other
// and of the host. Not for use outside platform/.
#pragma once

#include <string>
#include <string_view>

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

// --- host (posix) -----------------------------------------------------------
namespace host {
// Sets the locale from the environment and gives its character set name;
// the C/POSIX locale gives "UTF-8".
std::string initLocale();
bool isTerminal(int fd);
// True when the terminal on `fd` writes LF as CR LF (output processing on
// with ONLCR).
bool terminalAddsCr(int fd);
// True when this program leads its job (the shell started it): then it
// owns the terminal's line at its end. A child of the kit's interpreter
// runs in its parent's job.
bool ownsTerminalLine();
// The character set initLocale found ("UTF-8" before it ran).
std::string localeCharset();

// Chooses the character set typed input is decoded from (the locale's at
// start-up; tests choose others).
void useInputCharset(const std::string& charset);

// Standard input as the keyboard: how it is read.
enum InputKind { kInputTerminal, kInputFile, kInputPipe };
// Looks at standard input, saves a terminal's mode and puts it in raw mode,
// installs the signal handlers; idempotent.
void setUpInput();
InputKind inputKind();
// Raw mode off (the terminal's own mode back) / on again.
void leaveRawMode();
void enterRawMode();
// While released, SIGINT is ignored (it belongs to the child program), and
// SIGTERM or SIGHUP is passed on to the child and kept for takeEndSignal.
void setChildRunning(bool running);
// The running child's process id (0: not known yet).
void setChildPid(int pid);
// The SIGTERM or SIGHUP that came while a child ran (0: none); taken once.
int takeEndSignal();
// True once after the program went on from a stop (SIGCONT): raw mode and
// mouse reporting are back; the screen is for the key reader to redraw.
bool takeContinued();
// Stops the program's whole job as Ctrl-Z on a cooked terminal does; the
// terminal is given back first and taken again on going on.
void stopProgram();
// True once a read found the terminal gone (hang-up).
bool terminalWentAway();

// Exit status after a hang-up (128 + SIGHUP), as every Unix program ends.
constexpr int kHangUpStatus = 129;
// Appends what standard input has: waits up to `waitMs` (-1: as long as it
// takes) for the first byte; a wait cut short by going on after a stop
// gives kReadNothing. A pipe is read one byte at a time so no byte
// meant for a child program is taken; a terminal or a file in chunks.
enum ReadResult { kReadSome, kReadNothing, kReadEnd };
ReadResult readInput(std::string& buffer, int waitMs);
// Hands `count` bytes read ahead but not used back to standard input when
// it is a file (by moving its offset back); false when that is impossible.
bool unreadInput(std::size_t count);
// Turns mouse reporting on or off for the signal path to undo.
void noteMouseReporting(bool on);
// The alternate screen on or off (with the cursor hidden), for the signal
// path to leave with `leave` (empty: the xterm sequences).
void noteAlternateScreen(bool on, std::string_view leave);
// Writes all bytes (retrying after signals). False on a write error, its
// errno in *error.
bool writeAll(int fd, std::string_view bytes, int* error);
// Converts UTF-8 text to `charset` with iconv; false when the set is unknown
// or the text has no form in it.
bool convertFromUtf8(const std::string& charset, std::string_view utf8, std::string* out);
// Converts text in `charset` to UTF-8; false when impossible.
bool convertToUtf8(const std::string& charset, std::string_view text, std::string* out);
}  // namespace host

// True when `charset` names UTF-8 in any of its usual spellings.
bool isUtf8Charset(std::string_view charset);

}  // namespace platform
