#include "platform/testing/pty_driver.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/testing/processes.h"
#include "platform/testing/run_program.h"
#include "platform/testing/settled_log.h"
#include "platform/testing/time_limit.h"

extern char** environ;

namespace testing_support {

using Clock = std::chrono::steady_clock;

std::vector<std::string> childEnvironment(const std::string& workDir,
                                          const std::vector<std::string>& overrides) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  auto setVar = [&env](const std::string& entry) {
    bool removes = entry.find('=') == std::string::npos;
    std::string name = removes ? entry + "=" : entry.substr(0, entry.find('=') + 1);
    for (auto e = env.begin(); e != env.end(); ++e)
      if (e->compare(0, name.size(), name) == 0) {
        if (removes)
          env.erase(e);
        else
          *e = entry;
        return;
      }
    if (!removes) env.push_back(entry);
  };
  if (!workDir.empty()) setVar("HOME=" + workDir);
  for (const auto& e : overrides) setVar(e);
  return env;
}

void execProgram(const std::string& program, const std::vector<std::string>& args,
                 std::vector<std::string> env) {
  std::vector<std::string> store;
  store.push_back(program);
  store.insert(store.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : store) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  execve(program.c_str(), argv.data(), envp.data());
  _exit(127);
}

bool sameTerminalSettings(const termios& a, const termios& b) {
  if (a.c_iflag != b.c_iflag || a.c_oflag != b.c_oflag || a.c_cflag != b.c_cflag ||
      a.c_lflag != b.c_lflag)
    return false;
  return std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

std::string sttyText(const termios& t) {
  char text[64];
  std::snprintf(text, sizeof text, "%x:%x:%x:%x", static_cast<unsigned>(t.c_iflag),
                static_cast<unsigned>(t.c_oflag), static_cast<unsigned>(t.c_cflag),
                static_cast<unsigned>(t.c_lflag));
  std::string out = text;
  for (unsigned char c : t.c_cc) {
    std::snprintf(text, sizeof text, ":%x", c);
    out += text;
  }
  return out;
}

namespace {

// The cursor column of a terminal fed the program's output, enough to
// answer its cursor queries.
struct ColumnTracker {
  int column = 0, saved = 0;
  enum { kText, kEscape, kCsi, kOsc } state = kText;
  std::string params;
  int queries = 0;  // cursor position requests seen and not yet answered

  void feed(unsigned char c) {
    switch (state) {
      case kText:
        if (c == 0x1b)
          state = kEscape;
        else if (c == '\r')
          column = 0;
        else if (c == '\b')
          column = column > 0 ? column - 1 : 0;
        else if (c == '\t')
          column = std::min(79, (column / 8 + 1) * 8);
        else if (c >= 0x20 && (c < 0x80 || c >= 0xC0) && c != 0x7f)
          column = column >= 80 ? 1 : column + 1;
        break;
      case kEscape:
        if (c == '[') {
          state = kCsi;
          params.clear();
        } else if (c == ']') {
          state = kOsc;
        } else {
          state = kText;
        }
        break;
      case kCsi:
        if (c >= 0x40 && c <= 0x7e) {
          finishCsi(static_cast<char>(c));
          state = kText;
        } else {
          params.push_back(static_cast<char>(c));
        }
        break;
      case kOsc:
        if (c == 7 || c == 0x1b) state = kText;
        break;
    }
  }

  void finishCsi(char final) {
    if (params == "?1049" && final == 'h') saved = column;
    if (params == "?1049" && final == 'l') column = saved;
    if (params == "6" && final == 'n') ++queries;
    if (final == 'H' || final == 'f') {
      std::size_t semi = params.find(';');
      column =
          semi == std::string::npos ? 0 : std::max(std::atoi(params.c_str() + semi + 1) - 1, 0);
    }
    if (final == 'G') column = std::max(std::atoi(params.c_str()) - 1, 0);
    int n = params.empty() ? 1 : std::max(std::atoi(params.c_str()), 1);
    if (final == 'C') column = std::min(column + n, 79);
    if (final == 'D') column = std::max(column - n, 0);
  }
};

// One run under way: the terminal's two sides, the program, its notices.
struct PtySession {
  const PtySetup* setup = nullptr;
  PtyRun* run = nullptr;
  int master = -1, slave = -1;
  pid_t program = -1;  // the program the steps talk to
  pid_t waited = -1;   // the test's own child: the program, or the shell of its job
  bool exited = false;
  int wstatus = 0;
  ColumnTracker tracker;
  SettledLog log;
  std::size_t searchFrom = 0;  // each wait looks only after what the previous one saw
  Clock::time_point deadline;
};

// How long one look at the terminal may block: the program's end is
// noticed between two looks.
constexpr int kLookMs = 20;

bool overdue(const PtySession& s) { return Clock::now() > s.deadline; }

void typeBytes(PtySession& s, const std::string& bytes) {
  if (s.master < 0) return;
  if (write(s.master, bytes.data(), bytes.size()) > 0 && !s.setup->stdinIsPipe)
    s.log.typed += bytes.size();
}

// Takes what the program wrote, answering its cursor queries.
void takeOutput(PtySession& s, const char* bytes, ssize_t n) {
  s.run->out.append(bytes, static_cast<std::size_t>(n));
  for (ssize_t i = 0; i < n; ++i) {
    s.tracker.feed(static_cast<unsigned char>(bytes[i]));
    if (s.tracker.queries > 0) {
      --s.tracker.queries;
      typeBytes(s, "\x1b[1;" + std::to_string(s.tracker.column + 1) + "R");
    }
  }
}

// Waits up to `millis` for output or a notice, takes what came and notes
// the program's end.
void look(PtySession& s, int millis) {
  pollfd ready[2] = {{s.master, POLLIN, 0}, {s.log.readFd, POLLIN, 0}};
  if (poll(ready, 2, millis) > 0 && s.master >= 0 && (ready[0].revents & POLLIN)) {
    char bytes[4096];
    ssize_t n = read(s.master, bytes, sizeof bytes);
    if (n > 0) takeOutput(s, bytes, n);
  }
  readSettledLog(s.log);
  if (!s.exited && waitpid(s.waited, &s.wstatus, WNOHANG) == s.waited) s.exited = true;
}

// The forked child's side: the terminal as its standard streams.
void useTerminal(const PtySession& s, int inPipe) {
  dup2(inPipe >= 0 ? inPipe : s.slave, 0);
  dup2(s.slave, 1);
  dup2(s.slave, 2);
  if (inPipe > 2) close(inPipe);
  if (s.slave > 2) close(s.slave);
  if (!s.setup->workDir.empty() && chdir(s.setup->workDir.c_str()) != 0) _exit(126);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGTTIN, SIGTTOU}) signal(sig, SIG_DFL);
}

// The small job-control shell: the program in a process group of its own
// in the foreground, waited for as a shell waits (a stop is no end); it
// tells the test the program's process id and ends as the program did.
[[noreturn]] void runJobShell(const PtySession& s, int report, int inPipe,
                              const std::vector<std::string>& env) {
  int go[2];
  if (pipe(go) != 0) _exit(126);
  pid_t program = fork();
  if (program == 0) {
    setpgid(0, 0);
    close(go[1]);
    char byte = 0;
    if (read(go[0], &byte, 1) < 0) _exit(126);  // in the foreground first
    close(go[0]);
    close(report);
    useTerminal(s, inPipe);
    execProgram(s.setup->program, s.setup->args, env);
  }
  setpgid(program, program);
  signal(SIGTTOU, SIG_IGN);
  tcsetpgrp(s.slave, program);
  close(go[0]);
  close(go[1]);
  if (write(report, &program, sizeof program) != sizeof program) _exit(126);
  int status = 0;
  while (waitpid(program, &status, WUNTRACED) < 0 || WIFSTOPPED(status)) {
  }
  _exit(shellStatus(status));
}

bool startProgram(PtySession& s) {
  const PtySetup& setup = *s.setup;
  int inPipe[2] = {-1, -1};
  if (setup.stdinIsPipe && pipe(inPipe) != 0) return false;
  int report[2] = {-1, -1};
  if (setup.asJob && pipe(report) != 0) return false;
  std::vector<std::string> env = childEnvironment(setup.workDir, setup.env);
  env.push_back(settledEnvironment(s.log));
  s.waited = fork();
  if (s.waited < 0) return false;
  if (s.waited == 0) {
    close(s.master);  // a hang-up of the test's side reaches the program
    setsid();
    ioctl(s.slave, TIOCSCTTY, 0);
    if (inPipe[1] >= 0) close(inPipe[1]);
    if (setup.asJob) {
      close(report[0]);
      runJobShell(s, report[1], inPipe[0], env);
    }
    useTerminal(s, inPipe[0]);
    execProgram(setup.program, setup.args, env);
  }
  if (setup.stdinIsPipe) {
    close(inPipe[0]);
    close(inPipe[1]);  // the program's input ends at once
  }
  s.program = s.waited;
  if (setup.asJob) {
    close(report[1]);
    pid_t program = -1;
    bool told = read(report[0], &program, sizeof program) == sizeof program;
    close(report[0]);
    if (!told) return false;
    s.program = program;
  }
  return true;
}

// --- The steps: each returns false when what it waited for never came.

bool stepType(PtySession& s, const PtyStep& step) {
  typeBytes(s, step.text);
  return true;
}

bool stepWaitFor(PtySession& s, const PtyStep& step) {
  for (;;) {
    std::size_t found = s.run->out.find(step.text, s.searchFrom);
    if (found != std::string::npos) {
      s.searchFrom = found + step.text.size();
      if (!s.run->duringValid) s.run->duringValid = tcgetattr(s.slave, &s.run->during) == 0;
      return true;
    }
    if (overdue(s)) return false;
    if (s.exited) {
      // Ended: what it wrote last may still be to read.
      pollfd ready{s.master, POLLIN, 0};
      if (s.master < 0 || poll(&ready, 1, 0) <= 0 || !(ready.revents & POLLIN)) return false;
    }
    look(s, kLookMs);
  }
}

bool stepSettled(PtySession& s, const PtyStep&) {
  for (;;) {
    readSettledLog(s.log);
    if (isSettled(s.log)) {
      // What it wrote before it began to wait can be read by now.
      while (s.master >= 0) {
        pollfd ready{s.master, POLLIN, 0};
        if (poll(&ready, 1, 0) <= 0 || !(ready.revents & POLLIN)) break;
        look(s, 0);
      }
      return true;
    }
    if (s.exited || overdue(s)) return false;
    look(s, kLookMs);
  }
}

bool stepSignal(PtySession& s, const PtyStep& step) {
  kill(s.program, step.signal);
  return true;
}

bool stepSignalGroup(PtySession& s, const PtyStep& step) {
  kill(-s.program, step.signal);
  return true;
}

bool stepSignalChildren(PtySession& s, const PtyStep& step) {
  for (pid_t child : childrenOf(s.program)) kill(child, step.signal);
  return true;
}

// A stopped program writes nothing more: only a wait that begins after it
// goes on counts as settled from here.
bool stepStopped(PtySession& s, const PtyStep&) {
  bool stopped = waitUntilStopped(s.program, s.deadline, [&s] { look(s, 1); });
  markSettledLog(s.log);
  return stopped;
}

bool stepChildrenStopped(PtySession& s, const PtyStep&) {
  std::vector<pid_t> children = childrenOf(s.program);
  bool stopped = !children.empty();
  for (pid_t child : children)
    stopped = waitUntilStopped(child, s.deadline, [&s] { look(s, 1); }) && stopped;
  markSettledLog(s.log);
  return stopped;
}

bool stepHandled(PtySession& s, const PtyStep& step) {
  bool handled = waitUntilHandled(s.program, step.signal, s.deadline, [&s] { look(s, 1); });
  s.run->states.push_back(processState(s.program));
  return handled;
}

bool stepHangUp(PtySession& s, const PtyStep&) {
  close(s.master);
  s.master = -1;
  return true;
}

bool stepMarkSettings(PtySession& s, const PtyStep&) {
  termios now{};
  tcgetattr(s.slave, &now);
  s.run->marks.push_back(now);
  s.run->outMarks.push_back(s.run->out.size());
  return true;
}

bool stepShellSettings(PtySession& s, const PtyStep&) {
  tcsetattr(s.slave, TCSANOW, &s.run->before);
  return true;
}

using StepHandler = bool (*)(PtySession&, const PtyStep&);
// By PtyStep::Kind.
constexpr StepHandler kStepHandlers[] = {
    stepType,    stepWaitFor,         stepSettled, stepSignal, stepSignalGroup,  stepSignalChildren,
    stepStopped, stepChildrenStopped, stepHandled, stepHangUp, stepMarkSettings, stepShellSettings,
};
static_assert(sizeof kStepHandlers / sizeof kStepHandlers[0] == PtyStep::kShellSettings + 1);

// The program's end (killed at the deadline), what it wrote just before,
// and the terminal's settings after it.
void finishRun(PtySession& s) {
  while (!s.exited && !overdue(s)) look(s, kLookMs);
  if (!s.exited) {
    s.run->timedOut = true;
    kill(s.program, SIGKILL);
    kill(s.waited, SIGKILL);
    waitpid(s.waited, &s.wstatus, 0);
  } else {
    s.run->status = shellStatus(s.wstatus);
  }
  s.run->afterValid = s.master >= 0 && tcgetattr(s.slave, &s.run->after) == 0;
  close(s.slave);
  if (s.master >= 0) {
    // With the slave side closed by all, the master gives what was written
    // last, then the end (EIO): no guess at how long that takes.
    Clock::time_point rest = std::min(s.deadline, deadlineAfter(5));
    char bytes[4096];
    for (;;) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(rest - Clock::now());
      pollfd ready{s.master, POLLIN, 0};
      if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
      ssize_t n = read(s.master, bytes, sizeof bytes);
      if (n <= 0) break;
      s.run->out.append(bytes, static_cast<std::size_t>(n));
    }
    close(s.master);
  }
  closeSettledLog(s.log);
}

}  // namespace

PtyRun runInPty(const PtySetup& setup) {
  PtyRun run;
  PtySession s;
  s.setup = &setup;
  s.run = &run;
  // A terminal in the ordinary cooked state a shell leaves.
  winsize size{static_cast<unsigned short>(setup.rows), static_cast<unsigned short>(setup.columns),
               0, 0};
  if (openpty(&s.master, &s.slave, nullptr, nullptr, &size) != 0) return run;
  fcntl(s.master, F_SETFD, FD_CLOEXEC);
  tcgetattr(s.slave, &run.before);
  if (!setup.outputProcessing) {
    run.before.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    tcsetattr(s.slave, TCSANOW, &run.before);
  }
  if (!openSettledLog(s.log) || !startProgram(s)) {
    close(s.master);
    close(s.slave);
    closeSettledLog(s.log);
    return run;
  }
  s.deadline = deadlineAfter(setup.timeoutSeconds);
  for (const PtyStep& step : setup.steps) {
    if (s.exited || overdue(s)) break;
    if (!kStepHandlers[step.kind](s, step)) run.waitFailed = true;
  }
  finishRun(s);
  return run;
}

}  // namespace testing_support
