// The host side of the keyboard: standard input as terminal, file or pipe,
// raw mode, the signal handlers that restore the terminal, and reading
// with a time limit.
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <clocale>
#include <cstdlib>

#include "platform/console.h"
#include "platform/cp850.h"
#include "platform/error_stop.h"
#include "platform/platform_internal.h"
#include "platform/settled_notice.h"

namespace platform::host {

namespace {

struct InputState {
  bool setUp = false;
  InputKind kind = kInputPipe;
  bool haveSaved = false;  // `saved` holds the terminal's own mode
  termios saved{};
  termios raw{};
  bool rawOn = false;
};

InputState input;

volatile sig_atomic_t pendingSignal = 0;
volatile sig_atomic_t endingOnSignal = 0;  // an end signal is ending the program
volatile sig_atomic_t waitingForInput = 0;
volatile sig_atomic_t childRunning = 0;
volatile sig_atomic_t childPid = 0;
volatile sig_atomic_t mouseOn = 0;
volatile sig_atomic_t alternateScreenOn = 0;
volatile sig_atomic_t continued = 0;
volatile sig_atomic_t continueCount = 0;  // SIGCONTs seen
volatile sig_atomic_t terminalLost = 0;
volatile sig_atomic_t stopDeferred = 0;  // a stop asked for while a child ran

// What leaves the alternate screen on this terminal (see noteAlternateScreen).
constexpr char kXtermLeave[] = "\x1b[0m\x1b[2J\x1b[?1049l\x1b[?25h";
char alternateLeave[64] = {};
std::size_t alternateLeaveSize = 0;

void writeControl(const char* bytes, std::size_t size) {
  ssize_t ignored = write(1, bytes, size);
  (void)ignored;
}

// Undoes what the layer did to the terminal using only calls that are safe
// in a signal handler: the alternate screen left with the cursor shown,
// mouse reporting off, the default colours, the terminal's own mode.
void emergencyRestore() {
  if (alternateScreenOn) writeControl(alternateLeave, alternateLeaveSize);
  if (mouseOn) {
    static const char kMouseOff[] = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";
    writeControl(kMouseOff, sizeof kMouseOff - 1);
  }
  if (consoleColoursChanged()) {
    static const char kReset[] = "\x1b[0m";
    writeControl(kReset, sizeof kReset - 1);
  }
  if (input.rawOn && input.haveSaved) tcsetattr(0, TCSANOW, &input.saved);
}

// Raw mode and mouse reporting again after a stop; the screen itself is
// redrawn by the key reader (see takeContinued), outside the handler. Not
// once an end signal has come: the terminal is being given back for good,
// and a SIGCONT that comes with the end signal (a shell's kill of a stopped
// job, a parent passing its end on) must not turn the mouse on after it.
void retakeTerminal() {
  if (pendingSignal || endingOnSignal) return;
  if (input.rawOn && input.haveSaved) tcsetattr(0, TCSANOW, &input.raw);
  if (mouseOn) {
    static const char kMouseOn[] = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
    writeControl(kMouseOn, sizeof kMouseOn - 1);
  }
  continued = 1;
}

void installStopHandler();

// Stops this program as SIGTSTP's default action would, and returns once
// it goes on (at once in an orphaned process group, which ignores it).
// Safe in a signal handler.
void stopAsTheDefaultWould() {
  signal(SIGTSTP, SIG_DFL);
  sigset_t stop, previous;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, &previous);
  raise(SIGTSTP);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  installStopHandler();
}

// SIGTSTP (kill, or Ctrl-Z through the key reader): the terminal given
// back, then stopped as the default action would; going on, taken again.
// While a child runs the terminal is the child's, and this program does
// not stop here: the child got the same stop, and the wait for it stops
// this program once the child has stopped (stopAfterChild), so the shell
// sees the job stopped only after the child has given the screen back.
void onStop(int) {
  int savedErrno = errno;
  if (childRunning) {
    stopDeferred = 1;
    errno = savedErrno;
    return;
  }
  int continuesBefore = continueCount;
  emergencyRestore();
  // A SIGCONT may already have come (the stop raced with one); then stay
  // running.
  if (continueCount == continuesBefore) stopAsTheDefaultWould();
  retakeTerminal();
  errno = savedErrno;
}

// SIGCONT, also after SIGSTOP, which no handler sees.
void onContinue(int) {
  int savedErrno = errno;
  continueCount = continueCount + 1;
  if (!childRunning) retakeTerminal();
  errno = savedErrno;
}

void installStopHandler() {
  struct sigaction sa {};
  sa.sa_handler = onStop;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;
  sigaction(SIGTSTP, &sa, nullptr);
}

// Passes an end signal on to the child, continued first: a child that
// someone stopped would otherwise never end, and this program would wait
// for it forever (a shell's kill continues a stopped job too). Continued
// before the end signal, the child takes the terminal again before it
// gives it back for good, never after.
void passEndSignal(pid_t child, int sig) {
  if (child <= 0) return;
  kill(child, SIGCONT);
  kill(child, sig);
}

void onSignal(int sig) {
  if (sig == SIGINT && childRunning) return;  // the child's break, not ours
  if (childRunning && (sig == SIGTERM || sig == SIGHUP)) {
    // The child goes first, then this program ends the ordinary way once
    // it has ended (see takeEndSignal).
    pendingSignal = sig;
    passEndSignal(static_cast<pid_t>(childPid), sig);
    return;
  }
  if (waitingForInput) {
    // The key reader sees the interrupted wait and ends the program the
    // ordinary way (hooks, flush, terminal restored).
    pendingSignal = sig;
    return;
  }
  endingOnSignal = 1;
  emergencyRestore();
  _exit(128 + sig);
}

void installHandlers() {
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a wait for input must see the signal
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGHUP, &sa, nullptr);
  // Output into a pipe whose reader has gone ends the program too, with
  // the terminal given back.
  sigaction(SIGPIPE, &sa, nullptr);
  installStopHandler();
  struct sigaction cont {};
  cont.sa_handler = onContinue;
  sigemptyset(&cont.sa_mask);
  cont.sa_flags = SA_RESTART;
  sigaction(SIGCONT, &cont, nullptr);
}

}  // namespace

void useInputCharset(const std::string& charset) {
  if (isUtf8Charset(charset)) {
    setSingleByteInput(nullptr);
    return;
  }
  int table[256];
  for (int b = 0; b < 256; ++b) table[b] = b < 128 ? b : -1;
  // Each byte on its own: in a multi-byte set other than UTF-8 the lead
  // bytes do not convert alone, so they are dropped.
  for (int b = 128; b < 256; ++b) {
    std::string utf8;
    std::string one(1, static_cast<char>(b));
    if (!convertToUtf8(charset, one, &utf8)) continue;
    Utf8Step step = decodeUtf8(utf8);
    if (step.kind == Utf8Step::kChar && step.length == utf8.size())
      table[b] = unicodeToCp850(step.character);
  }
  setSingleByteInput(table);
}

namespace {

void exitOnPendingSignal() {
  if (pendingSignal) {
    int sig = pendingSignal;
    endingOnSignal = 1;
    pendingSignal = 0;
    programExit(128 + sig);
  }
}

}  // namespace

void setUpInput() {
  if (input.setUp) return;
  input.setUp = true;
  struct stat st {};
  if (isTerminal(0)) {
    input.kind = kInputTerminal;
  } else if (fstat(0, &st) == 0 && S_ISREG(st.st_mode)) {
    input.kind = kInputFile;
  } else {
    input.kind = kInputPipe;
  }
  useInputCharset(localeCharset());
  setUpSettledNotice();
  installHandlers();
  if (input.kind == kInputTerminal && tcgetattr(0, &input.saved) == 0) {
    input.haveSaved = true;
    input.raw = input.saved;
    // No echo, no line editing, no signals from keys (Ctrl-C arrives as
    // byte 3, the break key; Ctrl-Z as 26), no CR/LF translation of input.
    // Raw mode is for input only: output processing stays as the terminal
    // had it, so other programs writing to it (tee) read right.
    input.raw.c_iflag &=
        ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    input.raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    input.raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    input.raw.c_cflag |= CS8;
    input.raw.c_cc[VMIN] = 1;
    input.raw.c_cc[VTIME] = 0;
    enterRawMode();
  }
}

InputKind inputKind() { return input.kind; }

void enterRawMode() {
  if (!input.haveSaved) return;
  if (tcsetattr(0, TCSANOW, &input.raw) == 0) input.rawOn = true;
}

void leaveRawMode() {
  if (!input.haveSaved || !input.rawOn) return;
  tcsetattr(0, TCSANOW, &input.saved);
  input.rawOn = false;
}

void setChildRunning(bool running) {
  if (running) stopDeferred = 0;
  childRunning = running ? 1 : 0;
  if (!running) childPid = 0;
}

void setChildPid(int pid) {
  childPid = pid;
  // An end signal that came while the child was being started.
  if (pid > 0 && pendingSignal && (pendingSignal == SIGTERM || pendingSignal == SIGHUP))
    passEndSignal(static_cast<pid_t>(pid), pendingSignal);
}

int takeEndSignal() {
  int sig = pendingSignal;
  if (sig) endingOnSignal = 1;
  pendingSignal = 0;
  return sig;
}

bool takeContinued() {
  if (!continued) return false;
  continued = 0;
  return true;
}

void stopAfterChild() {
  stopDeferred = 0;
  stopAsTheDefaultWould();
}

bool takeDeferredStop() {
  bool deferred = stopDeferred != 0;
  stopDeferred = 0;
  return deferred;
}

void stopSelf() { raise(SIGTSTP); }

void stopProgram() {
  // The whole job stops, as Ctrl-Z on a cooked terminal would stop it: a
  // parent waiting for this program too.
  kill(0, SIGTSTP);
}

bool terminalWentAway() { return terminalLost != 0; }

void noteMouseReporting(bool on) { mouseOn = on ? 1 : 0; }

void noteAlternateScreen(bool on, std::string_view leave) {
  if (on) {
    // Written before the flag is set, so a signal never sees half of it.
    alternateScreenOn = 0;
    if (leave.empty() || leave.size() > sizeof alternateLeave) leave = kXtermLeave;
    std::memcpy(alternateLeave, leave.data(), leave.size());
    alternateLeaveSize = leave.size();
  }
  alternateScreenOn = on ? 1 : 0;
}

ReadResult readInput(std::string& buffer, int waitMs) {
  // A terminal is read one byte at a time too: a key wait takes one key's
  // bytes and leaves what was typed after it in the terminal for whoever
  // reads next (the parent, after the viewer).
  std::size_t chunk = input.kind == kInputFile ? 4096 : 1;
  for (;;) {
    pollfd pfd{0, POLLIN, 0};
    // The ending signals and SIGCONT are blocked from the check to the
    // wait, and the wait unblocks them atomically (ppoll): one that came
    // just before the wait began would otherwise be noted and the wait go
    // on forever (an end never taken, a screen not drawn again after a
    // stop until the next key).
    sigset_t ending, previous;
    sigemptyset(&ending);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGCONT}) sigaddset(&ending, sig);
    sigprocmask(SIG_BLOCK, &ending, &previous);
    waitingForInput = 1;
    exitOnPendingSignal();
    if (continued) {
      sigprocmask(SIG_SETMASK, &previous, nullptr);
      waitingForInput = 0;
      return kReadNothing;  // the key reader draws again, then waits
    }
    if (waitMs < 0) noteWaitingForInput();
    timespec limit{waitMs / 1000, (waitMs % 1000) * 1000000L};
    int ready = ppoll(&pfd, 1, waitMs < 0 ? nullptr : &limit, &previous);
    int waitError = errno;
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    waitingForInput = 0;
    errno = waitError;
    if (ready < 0) {
      if (errno == EINTR) {
        exitOnPendingSignal();
        // Gone on after a stop: the key reader redraws before it waits on.
        if (continued) return kReadNothing;
        continue;
      }
      return kReadEnd;
    }
    exitOnPendingSignal();
    if (ready == 0) return kReadNothing;
    if (pfd.revents & POLLNVAL) return kReadEnd;
    if (input.kind == kInputTerminal && (pfd.revents & POLLHUP) && !(pfd.revents & POLLIN)) {
      terminalLost = 1;
      return kReadEnd;
    }
    char bytes[4096];
    ssize_t n = read(0, bytes, chunk);
    if (n > 0) {
      buffer.append(bytes, static_cast<std::size_t>(n));
      noteInputTaken(static_cast<std::size_t>(n));
      return kReadSome;
    }
    if (n == 0) return kReadEnd;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (waitMs >= 0) return kReadNothing;
      continue;
    }
    if (errno == EIO && input.kind == kInputTerminal) terminalLost = 1;
    return kReadEnd;  // EIO from a terminal that went away, EBADF, ...
  }
}

bool unreadInput(std::size_t count) {
  if (count == 0) return true;
  if (input.kind != kInputFile || count > static_cast<std::size_t>(LONG_MAX)) return false;
  return lseek(0, -static_cast<off_t>(count), SEEK_CUR) != static_cast<off_t>(-1);
}

}  // namespace platform::host
