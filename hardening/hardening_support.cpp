/*
 * Builds game and picture files for the hardening tests, and runs whole programs under control to
 * report how they behaved. The builders return complete files as strings, which the caller writes
 * to disk. runMeasured and runInPty follow the same path: the environment is prepared, the process
 * forks, the child sets up its descriptors and folder and goes through execProgram, and the parent
 * polls for the end, killing the child once the deadline passes. runInPty also plays the
 * terminal's side, working through a list of steps while it collects output and answers cursor
 * queries. The two mounting helpers return false when the system refuses, so a caller can skip its
 * test.
 */
#include "hardening/hardening_support.h"

#include "platform/testing/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

extern char** environ;

namespace hardening {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// --- Files --------------------------------------------------------------

std::string hashBytes(const std::string& bytes) {
  unsigned long long h = 1469598103934665603ull;
  // Bytes are taken as unsigned, so values from 0x80 up are not sign-extended into the high bits
  // of the hash. The multiplication wraps modulo 2^64.
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  // Sixteen hex digits and the terminating null.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", h);
  return text;
}

// Maps each regular file's path, relative to the folder, to its hash and size, so comparing two
// snapshots shows files added, removed or changed. Subfolders are searched, but an empty one
// leaves no entry.
std::map<std::string, std::string> snapshotFolder(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    files[fs::relative(entry.path(), folder).string()] =
        hashBytes(bytes) + " " + std::to_string(bytes.size());
  }
  return files;
}

namespace {

// The first character is a blank or a minus sign and a blank follows the digits: 7 gives " 7 " and
// -3 gives "-3 ".
std::string number(int n) { return (n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n) + " "; }

// Takes 0 to 99; the buffer has room for two digits and the null, so a longer number would be cut
// short.
std::string twoDigits(int n) {
  char text[3];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

std::string headerLine(int slots, int finished, int objects, int locations) {
  const int values[6] = {0, slots, finished, objects, locations, 5};
  std::string line;
  for (int i = 0; i < 6; ++i) {
    line += number(values[i]);
    if (i < 5) line.append(14 - line.size() % 14, ' ');
  }
  return line;
}

// Chains the locations in a row, east to the next and west to the one before. In a world of 3,
// location 2 gives "00030001"; location 3 with lastIsFatal gives "00009902". Ordinary exits stop
// at 98, because they must fit two digits and 99 is kept for the fatal exit. Locations from 100 on
// therefore have no east or west exit.
std::string exitsOf(const GameSpec& spec, int l) {
  int east = l < spec.locations && l + 1 <= 98 ? l + 1 : 0;
  int west = l > 1 && l <= 99 ? l - 1 : 0;
  int south = spec.lastIsFatal && l == spec.locations ? 99 : 0;
  return "00" + twoDigits(east) + twoDigits(south) + twoDigits(west);
}

// Shared by both formats: everything but the location fields.
std::string gameText(const GameSpec& spec, bool withPicture) {
  // The format is positional: a reader finds each item by counting lines. Texts from the spec go
  // in unchecked, so a line break inside one would shift everything after it.
  const std::string end = "\r\n";
  std::string out = headerLine(2, spec.finished, spec.objects, spec.locations) + end;
  out += "mirar" + end;
  // Blank lines for entries 2 to 51, "mirar" being the first.
  for (int s = 2; s <= 51; ++s) out += end;
  for (int m = 1; m <= 40; ++m) {
    if (m == 1) out += spec.message1;
    if (m == 39) out += spec.message39;
    if (m == 40) out += spec.message40;
    out += end;
  }
  for (int l = 1; l <= spec.locations; ++l) {
    if (l == 1 && !spec.firstDescription.empty())
      out += spec.firstDescription;
    else
      out += "Sala " + std::to_string(l) + ".";
    out += end + exitsOf(spec, l) + end + exitsOf(spec, l) + end;
    // The picture line is the only difference between the formats: four lines for each location
    // with it, three without.
    if (withPicture) out += (l == 1 ? spec.firstPicture : std::string("$")) + end;
  }
  for (int o = 1; o <= spec.objects; ++o) out += spec.objectName + end + " 1" + end;
  // The two rounds must agree with the 2 given to headerLine as the number of slots. Only the
  // first line of the first slot has non-zero values.
  for (int s = 1; s <= 2; ++s)
    for (int line = 1; line <= 15; ++line) {
      bool show = s == 1 && line == 1;
      out += number(show ? 10 : 0) + end + number(show ? 1 : 0) + end + number(0) + end +
             number(0) + end;
    }
  return out;
}

}  // namespace

std::string gameFile(const GameSpec& spec) { return gameText(spec, true); }
std::string oldGameFile(const GameSpec& spec) { return gameText(spec, false); }

// A 320 x 200 picture in 256 colours (display type 8): header, one run
// per row, the palette block.
std::string pcxPicture() {
  std::string bytes(128, '\0');
  bytes[0] = 10;
  bytes[1] = 5;
  bytes[2] = 1;
  bytes[3] = 8;
  // Stores a 16-bit value low byte first, as PCX headers require: 319 becomes 0x3F, 0x01.
  auto word = [&bytes](int at, int value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
  };
  // The right and bottom edges are inclusive, hence 319 and 199; the left and top edges stay zero
  // from the initial fill.
  word(8, 319);
  word(10, 199);
  word(12, 320);
  word(14, 200);
  bytes[65] = 1;
  word(66, 320);
  for (int row = 0; row < 200; ++row)
    for (int left = 320; left > 0; left -= 63) {
      // A run's length has six bits, so 63 is the most one can hold. A row of 320 pixels takes
      // five runs of 63 and one of 5. The colour is the row number, and since it always follows a
      // length byte, rows 192 to 199 are not mistaken for lengths.
      int run = left < 63 ? left : 63;
      bytes += static_cast<char>(0xC0 | run);
      bytes += static_cast<char>(row);
    }
  // The marker byte and the 768 palette bytes must be the last 769 bytes, since PCX readers look
  // for the 256-colour palette from the end of the file.
  bytes += '\x0c';
  for (int i = 0; i < 768; ++i) bytes += static_cast<char>(i % 256);
  return bytes;
}

// --- Programs -----------------------------------------------------------

namespace {

// The test's environment with HOME and the overrides applied.
std::vector<std::string> childEnvironment(const std::string& workDir,
                                          const std::vector<std::string>& overrides) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  auto setVar = [&env](const std::string& entry) {
    // The name keeps its "=", so HOME= cannot match a longer name that merely begins with HOME.
    // Entries must have the form NAME=value.
    std::string name = entry.substr(0, entry.find('=') + 1);
    for (auto& e : env)
      if (e.compare(0, name.size(), name) == 0) {
        e = entry;
        return;
      }
    env.push_back(entry);
  };
  // HOME is set before the overrides, so an override of HOME wins over the working folder.
  if (!workDir.empty()) setVar("HOME=" + workDir);
  for (const auto& e : overrides) setVar(e);
  return env;
}

// Replaces the (forked) process by `program`; never returns.
[[noreturn]] void execProgram(const std::string& program, const std::vector<std::string>& args,
                              std::vector<std::string> env) {
  // argv points into these strings, so the vector must be complete before the pointers are taken.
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
  // Reached only when execve fails. _exit leaves out the exit handlers and stdio buffers copied
  // from the test process, which would otherwise run or be written twice.
  _exit(127);
}

}  // namespace

MeasuredRun runMeasured(const MeasuredSetup& setup) {
  MeasuredRun run;
  // Output goes to files rather than pipes, so the program cannot block on a full pipe while the
  // parent is only polling.
  std::string scratch = testing_support::makeTempFolder();
  std::string outPath = scratch + "/out", errPath = scratch + "/err";
  std::vector<std::string> env = childEnvironment(setup.workDir, setup.env);
  auto start = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    // Opened before the chdir, so a relative input path counts from the test's own folder, while a
    // relative program path counts from workDir.
    int in = open(setup.inputPath.empty() ? "/dev/null" : setup.inputPath.c_str(), O_RDONLY);
    int out = setup.keepOutput ? open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)
                               : open("/dev/null", O_WRONLY);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    if (!setup.workDir.empty() && chdir(setup.workDir.c_str()) != 0) _exit(126);
    if (setup.stackBytes != 0) {
      // Resource limits survive exec, so the limit set here applies to the program. Zero keeps the
      // inherited one.
      rlimit limit{setup.stackBytes, setup.stackBytes};
      if (setrlimit(RLIMIT_STACK, &limit) != 0) _exit(126);
    }
    execProgram(setup.program, setup.args, env);
  }
  auto deadline = start + std::chrono::seconds(setup.timeoutSeconds);
  int wstatus = 0;
  rusage usage{};
  for (;;) {
    // wait4 returns the resource usage of this one child, so earlier children do not affect the
    // peak memory. Polling every 5 ms makes the measured time late by about that much.
    pid_t done = wait4(pid, &wstatus, WNOHANG, &usage);
    if (done == pid) break;
    if (Clock::now() > deadline) {
      kill(pid, SIGKILL);
      // The killed child is still reaped, which also fills in its status and usage.
      wait4(pid, &wstatus, 0, &usage);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  run.status = testing_support::shellStatus(wstatus);
  run.maxRssKb = usage.ru_maxrss;
  run.out = testing_support::readFile(outPath);
  run.err = testing_support::readFile(errPath);
  testing_support::removeTree(scratch);
  return run;
}

// Compares field by field, because a memcmp of the whole structure would also compare padding.
bool sameTerminalSettings(const termios& a, const termios& b) {
  if (a.c_iflag != b.c_iflag || a.c_oflag != b.c_oflag || a.c_cflag != b.c_cflag ||
      a.c_lflag != b.c_lflag)
    return false;
  return std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// Writes the four flag words and then the control characters in hex, separated by colons, in the
// manner of stty -g.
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
  // Counted from 0. The value 80 means the last cell has just been filled and the wrap is pending:
  // the next character lands on the new line and makes it 1.
  int column = 0, saved = 0;
  enum { kText, kEscape, kCsi, kOsc } state = kText;
  std::string params;
  int queries = 0;  // cursor position requests seen and not yet answered

  void feed(unsigned char c) {
    // The state is kept between calls, so a sequence split across two reads is still understood.
    // UTF-8 continuation bytes (0x80 to 0xBF) do not move the cursor, so a two-byte accented
    // letter counts once.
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
    // The column is saved on entering the alternate screen and restored on leaving it.
    if (params == "?1049" && final == 'h') saved = column;
    if (params == "?1049" && final == 'l') column = saved;
    if (params == "6" && final == 'n') ++queries;
    if (final == 'H' || final == 'f') {
      std::size_t semi = params.find(';');
      // Parameters count from 1 and a missing one means 1: "5;12H" gives column 11, and a bare "H"
      // gives 0.
      column =
          semi == std::string::npos ? 0 : std::max(std::atoi(params.c_str() + semi + 1) - 1, 0);
    }
    if (final == 'G') column = std::max(std::atoi(params.c_str()) - 1, 0);
    // Relative moves treat a missing or zero count as 1.
    int n = params.empty() ? 1 : std::max(std::atoi(params.c_str()), 1);
    if (final == 'C') column = std::min(column + n, 79);
    if (final == 'D') column = std::max(column - n, 0);
  }
};

// Every process whose parent is `parent`.
std::vector<pid_t> childrenOf(pid_t parent) {
  std::vector<pid_t> children;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::string name = entry.path().filename();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    std::getline(stat, line);
    // The program name stands in parentheses and may itself contain blanks or ")", so the fields
    // are read after the last one. A process that ended since the listing gives an empty line and
    // is skipped.
    std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int ppid = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == parent)
      children.push_back(static_cast<pid_t>(std::stoi(name)));
  }
  return children;
}

}  // namespace

PtyRun runInPty(const PtySetup& setup) {
  PtyRun run;
  int master = -1, slave = -1;
  // A terminal in the ordinary cooked state a shell leaves, 80 x 24.
  winsize size{24, 80, 0, 0};
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return run;
  // Read before the fork, so it is the state before the program can change anything.
  tcgetattr(slave, &run.before);
  int inPipe[2] = {-1, -1};
  if (setup.stdinIsPipe && pipe(inPipe) != 0) return run;
  std::vector<std::string> env = childEnvironment(setup.workDir, setup.env);
  pid_t pid = fork();
  if (pid == 0) {
    // Only a session leader without a terminal can take one as its controlling terminal. Having
    // one is what turns a typed Ctrl-C into SIGINT and the closing of the master into SIGHUP.
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    if (setup.stdinIsPipe) {
      // A write end left open here would keep the program from ever seeing the end of its own
      // input.
      close(inPipe[1]);
      dup2(inPipe[0], 0);
    } else {
      dup2(slave, 0);
    }
    dup2(slave, 1);
    dup2(slave, 2);
    close(master);
    if (slave > 2) close(slave);
    if (!setup.workDir.empty() && chdir(setup.workDir.c_str()) != 0) _exit(126);
    // Ignored signals stay ignored across exec, so settings inherited from the test's launcher
    // would change what the program does.
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    signal(SIGHUP, SIG_DFL);
    execProgram(setup.program, setup.args, env);
  }
  if (setup.stdinIsPipe) {
    close(inPipe[0]);
    close(inPipe[1]);  // the program's input ends at once
  }
  auto deadline = Clock::now() + std::chrono::seconds(setup.timeoutSeconds);
  int wstatus = 0;
  bool exited = false;
  ColumnTracker tracker;
  // Reads what the program wrote for up to `millis`; notes its end.
  auto pump = [&](int millis) {
    pollfd p{master, POLLIN, 0};
    if (master >= 0 && poll(&p, 1, millis) > 0 && (p.revents & POLLIN)) {
      char buf[4096];
      ssize_t n = read(master, buf, sizeof buf);
      if (n > 0) run.out.append(buf, static_cast<std::size_t>(n));
      for (ssize_t i = 0; i < n; ++i) {
        // Bytes are fed singly so that a query is answered with the column at that point of the
        // output, not at the end of the block. Column 5 gives "1;6"; the row is always reported as
        // 1.
        tracker.feed(static_cast<unsigned char>(buf[i]));
        if (tracker.queries > 0) {
          --tracker.queries;
          std::string answer = "\x1b[1;" + std::to_string(tracker.column + 1) + "R";
          if (write(master, answer.data(), answer.size()) < 0) {
          }
        }
      }
    } else if (master < 0) {
      // With the terminal gone there is nothing to poll, and sleeping keeps the waiting loops from
      // spinning.
      std::this_thread::sleep_for(std::chrono::milliseconds(millis));
    }
    // Once reaped, the child must not be waited for again; the flag guards that here and after the
    // steps.
    if (!exited && waitpid(pid, &wstatus, WNOHANG) == pid) exited = true;
  };
  // Each wait looks only at what came after the text the previous one saw.
  std::size_t searchFrom = 0;
  for (const PtyStep& step : setup.steps) {
    // Steps still left when the program ends or time runs out are dropped without setting
    // waitFailed.
    if (exited || Clock::now() > deadline) break;
    switch (step.kind) {
      case PtyStep::kType:
        if (master >= 0 && write(master, step.text.data(), step.text.size()) < 0) {
        }
        pump(20);
        break;
      case PtyStep::kWaitFor: {
        std::size_t found = std::string::npos;
        for (;;) {
          // The search restarts at searchFrom after every read, so text that arrives in two pieces
          // is still found.
          found = run.out.find(step.text, searchFrom);
          if (found != std::string::npos || exited || Clock::now() >= deadline) break;
          pump(20);
        }
        if (found == std::string::npos) {
          run.waitFailed = true;
        } else {
          searchFrom = found + step.text.size();
          // Only the first successful wait records the settings in use during the run.
          if (!run.duringValid) run.duringValid = tcgetattr(slave, &run.during) == 0;
        }
        break;
      }
      case PtyStep::kSignal:
        // The loop stops once the child is reaped, so the process number still belongs to it here.
        kill(pid, step.signal);
        break;
      case PtyStep::kPause: {
        // Reading goes on during the pause, so the program is not held up by a full terminal
        // buffer.
        auto until = Clock::now() + std::chrono::milliseconds(step.millis);
        while (Clock::now() < until && !exited) pump(10);
        break;
      }
      case PtyStep::kHangUp:
        // This is the only open master, so closing it hangs up the terminal. Later typing steps do
        // nothing.
        close(master);
        master = -1;
        break;
      case PtyStep::kSignalChildren:
        for (pid_t child : childrenOf(pid)) kill(child, step.signal);
        break;
      case PtyStep::kMarkSettings: {
        termios now{};
        tcgetattr(slave, &now);
        // Both lists grow together: entry i of outMarks is the length of the output read when
        // entry i of marks was taken.
        run.marks.push_back(now);
        run.outMarks.push_back(run.out.size());
        break;
      }
      case PtyStep::kShellSettings:
        tcsetattr(slave, TCSANOW, &run.before);
        break;
    }
  }
  while (!exited && Clock::now() < deadline) pump(20);
  // On a timeout the status is left unset, and timedOut tells the cases apart.
  if (!exited) {
    run.timedOut = true;
    kill(pid, SIGKILL);
    waitpid(pid, &wstatus, 0);
  } else {
    run.status = testing_support::shellStatus(wstatus);
  }
  // What was written just before the end.
  if (master >= 0) {
    pollfd p{master, POLLIN, 0};
    // The parent's own slave descriptor keeps the terminal open after the program ends, so the
    // remaining output can be read until 50 ms pass without any.
    while (poll(&p, 1, 50) > 0 && (p.revents & POLLIN)) {
      char buf[4096];
      ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) break;
      run.out.append(buf, static_cast<std::size_t>(n));
    }
  }
  // The settings must be read before the descriptors are closed, and cannot be read after a
  // hang-up.
  run.afterValid = master >= 0 && tcgetattr(slave, &run.after) == 0;
  if (master >= 0) close(master);
  close(slave);
  return run;
}

// --- Mounts -------------------------------------------------------------

bool mountTmpfs(const std::string& folder, int sizeKb, bool readOnly) {
  // The mount hides whatever the folder held until it is removed. A sizeKb of 64 gives "size=64k".
  std::string options = "size=" + std::to_string(sizeKb) + "k";
  unsigned long flags = readOnly ? MS_RDONLY : 0;
  return mount("tmpfs", folder.c_str(), "tmpfs", flags, options.c_str()) == 0;
}

bool remountReadOnly(const std::string& folder) {
  // A remount changes the flags and keeps the contents, so files can be put in place first and
  // then protected.
  return mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

// A detached unmount succeeds even while a process still uses the folder; the mount goes away when
// the last use ends.
void unmount(const std::string& folder) { umount2(folder.c_str(), MNT_DETACH); }

}  // namespace hardening
