// Support for the end-to-end hardening tests: running a kit program under a
// pseudo-terminal with a script of key presses and signals, running one with
// its resource use measured, snapshots of a folder's files, and the game
// files the tests feed to the programs.
#pragma once

#include <sys/resource.h>
#include <termios.h>

#include <map>
#include <string>
#include <vector>

namespace hardening {

// True in a build with AddressSanitizer, whose programs need far more
// memory and address space than the kit's own.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// --- Files --------------------------------------------------------------

// Every regular file under `folder` (recursively), by path relative to it,
// with a hash of its bytes and its size, so that a test can show that a run
// changed no file, created none and removed none.
std::map<std::string, std::string> snapshotFolder(const std::string& folder);

// FNV-1a hash of `bytes`, as 16 hex digits.
std::string hashBytes(const std::string& bytes);

// A 2.0 game file with `locations` locations (each description "Sala N.",
// normal exits leading east to the next and west back, the last one's south
// exit 99 when `lastIsFatal`), `objects` objects at location 1, the
// messages given (message[39] and [40] as named) and one author command
// "mirar" showing message 1. `finished` as given.
struct GameSpec {
  int locations = 2;
  int objects = 1;
  int finished = 1;
  bool lastIsFatal = false;
  std::string firstDescription;    // empty: "Sala 1."
  std::string firstPicture = "$";  // location 1's picture field
  std::string objectName = "llave";
  std::string message1 = "Nada especial.";
  std::string message39 = "Has muerto.";
  std::string message40 = "Fin del juego.";
};
std::string gameFile(const GameSpec& spec);

// The same world in the 1.x form the converter reads (three texts per
// location, every text a text item).
std::string oldGameFile(const GameSpec& spec);

// A 320 x 200 PCX picture in 256 colours (display type 8), one colour per
// row.
std::string pcxPicture();

// --- Programs -----------------------------------------------------------

// How a run ended and what it cost.
struct MeasuredRun {
  int status = -1;  // exit status; 128 + signal when killed
  std::string out, err;
  long maxRssKb = 0;   // the child's peak resident memory
  double seconds = 0;  // wall time
};

struct MeasuredSetup {
  std::string program;
  std::vector<std::string> args;
  std::string inputPath;  // standard input read from this file ("" = /dev/null)
  std::string workDir;
  std::vector<std::string> env;  // NAME=VALUE overrides (HOME is workDir)
  rlim_t stackBytes = 0;         // 0: the inherited stack limit
  bool keepOutput = true;        // false: standard output goes to /dev/null
  int timeoutSeconds = 60;
};
MeasuredRun runMeasured(const MeasuredSetup& setup);

// One step of a pseudo-terminal dialogue.
struct PtyStep {
  enum Kind {
    kType,            // write `text` to the terminal (as key presses)
    kWaitFor,         // wait until the output after the previous wait's text contains `text`
    kSignal,          // send `signal` to the program
    kPause,           // wait `millis`
    kHangUp,          // close the terminal's master side
    kSignalChildren,  // send `signal` to every child process of the program
    kMarkSettings,    // note the terminal's settings and how much was written
                      // so far (PtyRun::marks, PtyRun::outMarks)
    kShellSettings,   // put the settings from before the program back, as a
                      // job-control shell does when a job stops
  } kind = kType;
  std::string text;
  int signal = 0;
  int millis = 0;
};

// The terminal of runInPty answers "where is the cursor" (ESC [ 6 n) with
// the column it counted from what the program wrote: printed characters,
// CR, BS, LF, cursor moves and the alternate screen's saved cursor.
struct PtySetup {
  std::string program;
  std::vector<std::string> args;
  std::string workDir;
  std::vector<std::string> env;  // NAME=VALUE overrides
  bool stdinIsPipe = false;      // standard input a pipe (ended at once), output the terminal
  std::vector<PtyStep> steps;
  int timeoutSeconds = 20;
};

struct PtyRun {
  int status = -1;  // exit status; 128 + signal when killed; -1 timed out
  bool timedOut = false;
  bool waitFailed = false;  // a kWaitFor step never saw its text
  std::string out;          // every byte the program wrote to the terminal
  termios before{};         // the terminal's settings before the program ran
  termios during{};         // when the first kWaitFor step saw its text
  bool duringValid = false;
  termios after{};  // and after it ended (valid when `afterValid`)
  bool afterValid = false;
  std::vector<termios> marks;         // at each kMarkSettings step
  std::vector<std::size_t> outMarks;  // the size of `out` then
};
PtyRun runInPty(const PtySetup& setup);

// True when the two terminal settings are the same in every flag and
// control character (what `stty -g` shows).
bool sameTerminalSettings(const termios& a, const termios& b);

// The settings as `stty -g` prints them, for failure messages.
std::string sttyText(const termios& t);

// --- Mounts -------------------------------------------------------------

// Mounts a tmpfs of `sizeKb` at `folder` (read-only when `readOnly`);
// false when this process may not mount (not root, no namespace rights).
bool mountTmpfs(const std::string& folder, int sizeKb, bool readOnly);
// Remounts `folder` read-only (after files were put there).
bool remountReadOnly(const std::string& folder);
void unmount(const std::string& folder);

}  // namespace hardening
