// The keyboard: PC key codes from a terminal, a pipe or a test script.
//
// A key with a character is its CP850 code (0..255); an extended key is 256
// plus its scan code (kKeyLeft and the rest below). On a terminal the layer
// puts it in raw mode and restores it on every way out. Not a terminal: every
// byte is one key press, decoded the same way. CR, LF and CR LF are each one
// Enter (13). End of input ends the program (see setEndOfInputStatus).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The kit's one table of key codes (the keyboard, the line input and the
// viewer's event poll and message boxes all use these).
// Keys with a character: their code.
constexpr int kKeyCtrlA = 1;
constexpr int kKeyBreak = 3;  // Ctrl-C, the break key
constexpr int kKeyCtrlD = 4;
constexpr int kKeyCtrlF = 6;
constexpr int kKeyBackspace = 8;
constexpr int kKeyTab = 9;
constexpr int kKeyCtrlEnter = 10;
constexpr int kKeyEnter = 13;
constexpr int kKeyCtrlS = 19;
constexpr int kKeyCtrlZ = 26;  // on a terminal the stop key (see readKey)
constexpr int kKeyEsc = 27;
constexpr int kKeySpace = 32;
// Extended keys: 256 + the PC's scan code.
constexpr int kKeyExtended = 256;
constexpr int kKeyCtrlBreak = 256 + 0;
constexpr int kKeyShiftTab = 256 + 15;
constexpr int kKeyF1 = 256 + 59;
constexpr int kKeyF10 = 256 + 68;
constexpr int kKeyF11 = 256 + 133;
constexpr int kKeyF12 = 256 + 134;
constexpr int kKeyHome = 256 + 71;
constexpr int kKeyUp = 256 + 72;
constexpr int kKeyPageUp = 256 + 73;
constexpr int kKeyLeft = 256 + 75;
constexpr int kKeyRight = 256 + 77;
constexpr int kKeyEnd = 256 + 79;
constexpr int kKeyDown = 256 + 80;
constexpr int kKeyPageDown = 256 + 81;
constexpr int kKeyInsert = 256 + 82;
constexpr int kKeyDelete = 256 + 83;
constexpr int kKeyCtrlLeft = 256 + 115;
constexpr int kKeyCtrlRight = 256 + 116;
// Grey plus and minus of the keypad (as the viewer's event poll reports them).
constexpr int kKeyGreyMinus = 256 + 74;
constexpr int kKeyGreyPlus = 256 + 78;

// A mouse report from the terminal (SGR mode), decoded by the key reader.
struct MouseReport {
  int column = 0;        // 0-based text column
  int row = 0;           // 0-based text row
  int button = 0;        // 0 left, 1 middle, 2 right
  bool pressed = false;  // false: released
};

// What one decoding step produced.
struct KeyEvent {
  enum Kind { kNone, kKey, kMouse, kEnd } kind = kNone;
  int key = 0;        // for kKey: the PC key code
  MouseReport mouse;  // for kMouse
};

// Takes one key press, waiting for it; nothing is echoed. Mouse reports are
// skipped. End of input ends the program. Ctrl-C ends it with status 130.
// On a terminal Ctrl-Z stops the program (the terminal given back) and is
// no key.
int readKey();

// Waits for one key press and throws it away.
void waitKey();

// Takes one event if one is ready, without waiting: a key, a mouse report,
// or kNone. End of input ends the program.
KeyEvent pollKeyEvent();

// Takes the next raw key byte, as the PC keyboard gave them: an extended key
// gives 0 first and its scan code on the next call.
int readRawKeyByte();

// The mouse as the last report left it (position and buttons held), for the
// virtual PC's mouse driver. `present` is false while no report has come.
struct MouseState {
  bool present = false;
  int column = 0, row = 0;
  bool left = false, right = false, middle = false;
};
MouseState mouseState();

// Sets the exit status the program ends with when the input ends (default 0).
void setEndOfInputStatus(int status);

// Turns SGR mouse reporting of the terminal on or off (terminal only).
void setMouseReporting(bool on);

// Decodes key events from a byte sequence: the decoder the keyboard uses for
// every byte that arrives, exposed for tests and fuzzing. `atEnd` tells
// whether no more bytes will follow what is in `bytes` (on a terminal, the
// short wait after ESC ran out); `used` receives how many bytes were taken.
// Incomplete input that may still grow gives kNone with used 0. UTF-8 input
// (or the locale's set) becomes CP850; characters without a CP850 form are
// dropped.
KeyEvent decodeKeyBytes(std::string_view bytes, bool atEnd, std::size_t* used);

// How a child program ended, as its parent tells reclaimTerminal.
struct ChildEnding {
  bool bySignal = false;  // killed by a signal: it could not restore the terminal
  bool byBreak = false;   // ended by Ctrl-C (status 130, or SIGINT)
};

// Hands the terminal back to a child program (cooked mode, mouse off) and
// takes it again afterwards (raw mode as before). Used around every child
// the command interpreter starts; harmless when input is not a terminal.
// After a child killed by a signal the terminal's alternate screen, mouse
// modes and hidden cursor are reset. On a terminal the output column is
// then asked of the terminal, since the child may have left the cursor
// anywhere on the line. A SIGTERM or SIGHUP that came meanwhile (passed
// on to the child, see childStarted) ends this program now with its
// status, and a child ended by Ctrl-C ends it with 130.
void releaseTerminal();
void reclaimTerminal(ChildEnding ending = {});

// The child program now running between releaseTerminal and
// reclaimTerminal: a SIGTERM or SIGHUP that comes meanwhile is passed on.
void childStarted(int pid);

// The running child has stopped (its parent's wait saw it, WUNTRACED). A
// stop this program got while the child ran (Ctrl-Z stops the whole job)
// is taken now, after the child gave the terminal back, so a shell that
// reports the job stopped writes on the screen the user will see; returns
// once this program goes on. A stop that came while no child had stopped
// since is taken by reclaimTerminal instead.
void childStopped();

// Registers work to do when the program goes on after a stop (Ctrl-Z,
// SIGTSTP or SIGSTOP, then SIGCONT): redrawing a screen of its own. Raw
// mode, mouse reporting and the console's colours come back by themselves.
void atTerminalContinue(void (*hook)());

// Tells the layer that the terminal's alternate screen is on (cursor
// hidden) or off, so that a stop or a deadly signal leaves it first, with
// `leave`: the bytes that leave it and show the cursor on this terminal
// (at most 63; empty: the xterm sequences).
void noteAlternateScreen(bool on, std::string_view leave = {});

// A source of keys that answers one request at a time, for a host that
// plays a program from a script of its own (vorn test plays the player from
// a transcript). The source is told whether the program waits for a key
// (waitKey) or reads one (readKey: line input, menus) and returns a PC key
// code, kNoMoreKeys when its script is over, or kKeyFromKeyboard to let this
// one key come from standard input as usual.
enum class KeyRequest { kWait, kRead };
constexpr int kNoMoreKeys = -1;
constexpr int kKeyFromKeyboard = -2;
using KeySource = int (*)(KeyRequest request);

// Sets the key source (nullptr: standard input alone, the default). While a
// source is set, the end of input (the source's kNoMoreKeys or the end of
// standard input) does not end the program: from then on every read gives
// Enter at once and inputEnded() is true, so that the program's loops can
// wind down and return to the host. Setting a source clears inputEnded().
void setKeySource(KeySource source);

// True once the input has ended while a key source is set.
bool inputEnded();

// Test seam: the keyboard reads `script` as if it were a pipe on standard
// input; when the script is used up, input has ended.
// stopScriptedKeysForTest returns to standard input.
void scriptKeysForTest(std::string_view script);
void stopScriptedKeysForTest();

}  // namespace platform
