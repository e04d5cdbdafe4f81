// Test support: runs one of the kit's programs on a pseudo-terminal with a
// script of steps (key presses, signals, waits for what it wrote, for its
// settled notice and for process states) and collects all it wrote and the
// terminal's settings before, during and after.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <cstddef>
#include <string>
#include <vector>

namespace testing_support {

// One step of a pseudo-terminal dialogue.
struct PtyStep {
  enum Kind {
    kType,             // write `text` to the terminal (as key presses)
    kWaitFor,          // wait until the output after the previous wait's text contains `text`
    kSettled,          // wait until the program took all that was typed and waits for input
    kSignal,           // send `signal` to the program
    kSignalGroup,      // send `signal` to the program's process group (as a shell's fg, kill %1)
    kSignalChildren,   // send `signal` to every child process of the program
    kStopped,          // wait until the program is stopped
    kChildrenStopped,  // wait until every child of the program is stopped
    kHandled,          // wait until the program has handled `signal` (PtyRun::states notes
                       // its state then)
    kHangUp,           // close the terminal's master side
    kMarkSettings,     // note the terminal's settings and how much was written
                       // so far (PtyRun::marks, PtyRun::outMarks)
    kShellSettings,    // put the settings from before the program back, as a
                       // job-control shell does when a job stops
  } kind = kType;
  std::string text;
  int signal = 0;
};

// The terminal answers "where is the cursor" (ESC [ 6 n) with the column
// it counted from what the program wrote: printed characters, CR, BS, LF,
// cursor moves and the alternate screen's saved cursor.
struct PtySetup {
  std::string program;
  std::vector<std::string> args;
  std::string workDir;
  std::vector<std::string> env;  // NAME=VALUE overrides; NAME alone removes it
  bool outputProcessing = true;  // false: the terminal starts with OPOST off
  bool stdinIsPipe = false;      // standard input a pipe (ended at once), output the terminal
  // The program runs as a job of a small job-control shell (its own
  // process group, in the foreground, its parent in the same session), so
  // that a stop stops it; otherwise it leads a session of its own, where
  // the kernel ignores SIGTSTP's stop.
  bool asJob = false;
  std::vector<PtyStep> steps;
  int columns = 80, rows = 24;  // the window size the terminal reports
  int timeoutSeconds = 20;      // scaled for sanitized builds
};

struct PtyRun {
  int status = -1;  // exit status; 128 + signal when killed; -1 timed out
  bool timedOut = false;
  bool waitFailed = false;  // a waiting step never saw what it waited for
  std::string out;          // every byte the program wrote to the terminal
  termios before{};         // the terminal's settings before the program ran
  termios during{};         // when the first kWaitFor step saw its text
  bool duringValid = false;
  termios after{};  // and after it ended (valid when `afterValid`)
  bool afterValid = false;
  std::vector<termios> marks;         // at each kMarkSettings step
  std::vector<std::size_t> outMarks;  // the size of `out` then
  std::vector<char> states;           // the program's state at each kHandled step
};
PtyRun runInPty(const PtySetup& setup);

// True when the two terminal settings are the same in every flag and
// control character (what `stty -g` shows).
bool sameTerminalSettings(const termios& a, const termios& b);

// The settings as `stty -g` prints them, for failure messages.
std::string sttyText(const termios& t);

// The test's environment with HOME set to `workDir` (when given) and the
// overrides applied (NAME=VALUE sets, NAME alone removes), for a program
// the test starts.
std::vector<std::string> childEnvironment(const std::string& workDir,
                                          const std::vector<std::string>& overrides);

// Replaces the (forked) process by `program`; never returns.
[[noreturn]] void execProgram(const std::string& program, const std::vector<std::string>& args,
                              std::vector<std::string> env);

}  // namespace testing_support
