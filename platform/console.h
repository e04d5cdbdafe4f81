// The console: the 80-column text screen the kit's programs write to.
//
// All text handed to the console is code page 850. The console converts it
// to the character set of the user's locale, shows control bytes other than
// BEL, BS, TAB, LF and CR as the PC's glyphs (so no data can send an escape
// sequence to the terminal), and keeps the output column as the DOS console
// did. Output goes to standard output, or to a test capture.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Sets the locale from the environment and looks at standard output. Called
// once by every program before its first output; safe to call again.
void consoleInit();

// consoleInit without the keyboard: for tools that only write (the
// terminal stays as the user has it, Ctrl-C stays a signal). A later
// consoleInit adds the keyboard.
void consoleInitOutputOnly();

// True when standard output is a terminal (colours and cursor moves are
// written only then).
bool consoleIsTerminal();

// True when standard output is a terminal that takes controls (its TERM is
// not "dumb"): where a program may draw a screen rather than write lines.
bool consoleIsDisplay();

// Writes CP850 text at the cursor. LF ends the line (LF on a pipe, CR LF on a
// raw terminal); CR returns to column 0; TAB advances to the next multiple of
// 8; BEL rings; BS moves back one column. Other bytes below 32 and 127 show
// as their PC glyphs. CR followed by LF (also across two calls) is one line
// end, so DOS text files read like any other text on a pipe; a lone CR is
// written as CR.
void putText(std::string_view cp850);

// putText(cp850) followed by a line end.
void putLine(std::string_view cp850);

// Writes one line end.
void newLine();

// Clears the screen: cursor home and erase display on a terminal, one form
// feed byte on a pipe or file (and on a terminal whose TERM is "dumb"). The
// column becomes 0.
void clearScreen();

// Sets the text colours (PC colour numbers 0..15) on a terminal; nothing on a
// pipe or file, nor when TERM is "dumb" or NO_COLOR is set. The terminal's
// default colours come back at program end.
void setColours(int foreground, int background);

// The current output column, 0..79. Writing past column 79 wraps to 0.
int outputColumn();

// Writes out everything buffered. Done before the keyboard waits for a key
// (keys already typed are read without it), before starting
// a child program and at exit.
void consoleFlush();

// Converts CP850 text to the locale's character set with the console's rules
// for control bytes (used for standard error too).
std::string toHostText(std::string_view cp850);

// While `capture` is set, console output is appended to it in UTF-8
// instead of going to standard output, as on a pipe (a clear screen is one
// form feed). nullptr restores standard output. The column starts at 0.
// For a host that runs a program inside itself and looks at its screen
// (vorn test), and for tests.
void captureConsole(std::string* capture);

// The UTF-8 a capture receives for `cp850`, byte by byte: BEL, BS, TAB, LF
// and CR as themselves, every other byte as the PC showed it. For a host
// that keeps a program's screen from the program's own report of its text.
std::string captureText(std::string_view cp850);

// The tests' name for captureConsole.
void captureConsoleForTest(std::string* capture);

// While on, console output is thrown away (the column is still kept): for
// a host that runs a program's rules for their effects alone (vorn solve).
void discardConsoleOutput(bool on);

// The tests' and benchmarks' name for discardConsoleOutput.
void discardConsoleOutputForTest(bool on);

// Writes bytes unchanged to the terminal: the escape sequences of the
// platform layer itself (the virtual PC's screen, mouse reporting). Nothing
// is written on a pipe, a file or a test capture; the column is unchanged.
void putTerminalControl(std::string_view bytes);

}  // namespace platform
