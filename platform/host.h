// The host interface: everything the platform layer asks of the machine it
// runs on, in one place. A host is chosen at link time by its files, never
// by conditions inside the layer's logic:
//
//   the POSIX terminal   host_posix.cpp, keyboard_posix.cpp, host_waits_posix.cpp,
//                        shell/program_start_posix.cpp, pc/host_machine_posix.cpp with
//                        pc/terminal_picture.cpp (chafa) and
//                        pc/terminal_abilities_posix.cpp (terminfo)
//   the browser page     host_browser.cpp, keyboard_browser.cpp,
//                        shell/program_start_browser.cpp, pc/host_machine_browser.cpp
//                        (the page's side: web/page/host.js)
//
// The console's and keyboard's rules (console.cpp, keyboard.cpp,
// key_decoder.cpp), the command interpreter and the virtual PC are the same
// on every host. Files are the same POSIX calls on both (the file system
// seam, file_system.h): the browser build runs them over the in-memory file
// system the page fills before the program starts.
//
// Beyond the functions declared here a host supplies two seams declared
// beside their users: the program start of the command interpreter
// (findProgram, startAndWait, ownProgramFolder in shell/program_start.h)
// and the virtual PC's screen (hostMachine in pc/pc_machine.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::host {

// --- console ----------------------------------------------------------------
// Sets the locale from the environment and gives its character set name;
// the C/POSIX locale gives "UTF-8" (the browser: always "UTF-8").
std::string initLocale();
bool isTerminal(int fd);
// What standard output is for the programs' screens: a terminal or not,
// one that takes no controls (TERM is "dumb"), and whether the user asked
// for no colour (NO_COLOR set and not empty). The browser's page is a
// terminal with controls and colour.
struct OutputTerminal {
  bool terminal = false;
  bool dumb = false;
  bool noColour = false;
  // A terminal that shows controls: colours, the cursor, pictures.
  bool display() const { return terminal && !dumb; }
};
OutputTerminal outputTerminal();
// True when the terminal on `fd` writes LF as CR LF (output processing on
// with ONLCR). The browser's terminal does not.
bool terminalAddsCr(int fd);
// True when this program leads its job (the shell started it): then it
// owns the terminal's line at its end. A child of the kit's interpreter
// runs in its parent's job (in the browser: a program run in the module).
bool ownsTerminalLine();
// The character set initLocale found ("UTF-8" before it ran).
std::string localeCharset();
// Writes all bytes to standard output (1) or standard error (2), retrying
// after signals. False on a write error, its errno in *error. The browser
// writes both to the page's terminal.
bool writeAll(int fd, std::string_view bytes, int* error);
// Converts UTF-8 text to `charset` with iconv; false when the set is unknown
// or the text has no form in it.
bool convertFromUtf8(const std::string& charset, std::string_view utf8, std::string* out);
// Converts text in `charset` to UTF-8; false when impossible.
bool convertToUtf8(const std::string& charset, std::string_view text, std::string* out);

// --- keyboard ---------------------------------------------------------------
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
// The browser notes that a program runs in the module.
void setChildRunning(bool running);
// The running child's process id (0: not known yet).
void setChildPid(int pid);
// The SIGTERM or SIGHUP that came while a child ran (0: none); taken once.
int takeEndSignal();
// True once after the program went on from a stop (SIGCONT): raw mode and
// mouse reporting are back; the screen is for the key reader to redraw.
bool takeContinued();
// A stop (SIGTSTP) that came while a child ran is not taken at once: the
// child got it too and owns the terminal. True once when one came since
// the child started; the browser has no stops.
bool takeDeferredStop();
// Stops this program as the stop's default action would, leaving the
// terminal to the child, and returns once it goes on: the parent's half of
// a stop, taken after its child has stopped.
void stopAfterChild();
// Stops this program as a stop signal with no child running does: the
// terminal given back, then taken again on going on.
void stopSelf();
// Stops the program's whole job as Ctrl-Z on a cooked terminal does; the
// terminal is given back first and taken again on going on. A page has no
// jobs: nothing happens there.
void stopProgram();
// True once a read found the terminal gone (hang-up).
bool terminalWentAway();

// Exit status after a hang-up (128 + SIGHUP), as every Unix program ends.
constexpr int kHangUpStatus = 129;
// Appends what standard input has: waits up to `waitMs` (-1: as long as it
// takes) for the first byte; a wait cut short by going on after a stop
// gives kReadNothing. A pipe is read one byte at a time so no byte meant
// for a child program is taken; a terminal or a file in chunks. The
// browser's wait gives the page its turn (no busy loop).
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

// --- waits ------------------------------------------------------------------
// Waits up to `milliseconds` for input to arrive (returns early when it
// does): the rest a polling loop takes between two looks. A host where
// only input changes what the next look finds (the page, whose terminal
// keeps its size) waits for input alone.
void waitForInput(int milliseconds);
// A pause of `milliseconds` during which the screen keeps showing what was
// written (platform/pause.h).
void pauseFor(int milliseconds);

// --- ending -----------------------------------------------------------------
// Ends the program with `status` once the exit work is done. The browser
// tells the page and stays suspended, since a page has no process to end.
[[noreturn]] void endProgram(int status);
// The same without running the exit handlers again: for a failure found
// while the program was already ending.
[[noreturn]] void endProgramAtOnce(int status);

}  // namespace platform::host
