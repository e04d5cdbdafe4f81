// bench_runner: runs two or more commands side by side, in interleaved
// rounds so that every round meets the same machine load, the order of the
// commands rotated from round to round (A B C, B C A, C A B, ...) so that
// none always runs right after the same other one, and prints for each its
// minimum and median CPU time (user + system of the child, from wait4) and
// wall time over the rounds, and its ratio to the first command: the median
// of the per-round ratios with their spread (the middle half, 25th to 75th
// percentile).
//
//   bench_runner [--runs N] [--warmup N] [--pty COLSxROWS] [--quiet-ms MS]
//                [--per N] NAME=COMMAND NAME=COMMAND ...
//
// --per N also prints, for each command after the first, its median CPU
// time beyond the first command's divided by N (the cost of one turn when
// N turns were played, say), in microseconds.
//
// A COMMAND is words split at blanks and run without a shell; a word
// "<file" or ">file" redirects standard input or output (standard output
// goes to /dev/null unless redirected; standard input is /dev/null unless
// redirected). With --pty each command runs on a new pseudo-terminal of
// that size (TERM as the environment has it); its output is read and
// counted, and when it has been quiet for --quiet-ms milliseconds
// (default 200) while still running, one Enter is typed. The wall time is
// then taken from the start to its last output before that key, so a
// viewer is timed from start to the picture written; the bytes written
// before the key are shown too (the picture's size); the CPU time is the
// whole run's.
//
// A host tool of the benchmarks only; no program of the kit uses it.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Command {
  std::string name;
  std::vector<std::string> argv;
  std::string input, output;  // redirections; empty = /dev/null
};

struct Sample {
  double cpu = 0, wall = 0;  // seconds
  long bytes = -1;           // written before the key (--pty), else -1
};

struct Options {
  int runs = 15, warmup = 2;
  int ptyColumns = 0, ptyRows = 0;
  int quietMs = 200;
  long per = 0;
};

Command parseCommand(const std::string& spec) {
  Command c;
  std::size_t eq = spec.find('=');
  c.name = spec.substr(0, eq);
  std::string rest = spec.substr(eq + 1);
  std::size_t i = 0;
  while (i < rest.size()) {
    while (i < rest.size() && rest[i] == ' ') ++i;
    std::size_t j = rest.find(' ', i);
    if (j == std::string::npos) j = rest.size();
    if (j > i) {
      std::string word = rest.substr(i, j - i);
      if (word[0] == '<')
        c.input = word.substr(1);
      else if (word[0] == '>')
        c.output = word.substr(1);
      else
        c.argv.push_back(word);
    }
    i = j;
  }
  return c;
}

[[noreturn]] void execCommand(const Command& c) {
  std::vector<char*> args;
  for (const std::string& a : c.argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  std::fprintf(stderr, "bench_runner: cannot start %s: %s\n", args[0], std::strerror(errno));
  _exit(127);
}

void redirect(const std::string& file, int fd, int flags) {
  int f = open(file.empty() ? "/dev/null" : file.c_str(), flags, 0644);
  if (f < 0) {
    std::fprintf(stderr, "bench_runner: %s: %s\n", file.c_str(), std::strerror(errno));
    _exit(127);
  }
  dup2(f, fd);
  close(f);
}

double seconds(const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; }

// Waits for the child and returns its CPU time; false when it failed.
bool reap(pid_t pid, const Command& c, double* cpu) {
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) < 0) return false;
  *cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "bench_runner: %s ended with status %d\n", c.name.c_str(),
                 WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    return false;
  }
  return true;
}

bool runPlain(const Command& c, Sample* s) {
  Clock::time_point start = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    redirect(c.input, 0, O_RDONLY);
    redirect(c.output, 1, O_WRONLY | O_CREAT | O_TRUNC);
    execCommand(c);
  }
  if (pid < 0) return false;
  bool ok = reap(pid, c, &s->cpu);
  s->wall = std::chrono::duration<double>(Clock::now() - start).count();
  return ok;
}

bool runOnPty(const Command& c, const Options& o, Sample* s) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(o.ptyColumns);
  size.ws_row = static_cast<unsigned short>(o.ptyRows);
  int master = -1;
  Clock::time_point start = Clock::now();
  pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid == 0) execCommand(c);
  if (pid < 0) return false;
  Clock::time_point lastOutput = start, pictureAt = start;
  bool keySent = false;
  long bytes = 0;
  char buffer[65536];
  for (;;) {
    pollfd p{master, POLLIN, 0};
    int ready = poll(&p, 1, o.quietMs);
    if (ready == 0) {
      if (!keySent) {
        pictureAt = lastOutput;
        keySent = true;
        if (write(master, "\r", 1) != 1) break;
      }
      continue;
    }
    if (ready < 0 && errno == EINTR) continue;
    ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;  // EIO once the child has gone
    lastOutput = Clock::now();
    if (!keySent) bytes += n;
  }
  close(master);
  if (!keySent) pictureAt = lastOutput;
  bool ok = reap(pid, c, &s->cpu);
  s->wall = std::chrono::duration<double>(pictureAt - start).count();
  s->bytes = bytes;
  return ok;
}

double quantile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  double at = q * (v.size() - 1);
  std::size_t lo = static_cast<std::size_t>(at);
  std::size_t hi = std::min(lo + 1, v.size() - 1);
  return v[lo] + (v[hi] - v[lo]) * (at - lo);
}

void usage() {
  std::fprintf(stderr,
               "usage: bench_runner [--runs N] [--warmup N] [--pty COLSxROWS] [--quiet-ms MS] "
               "NAME=COMMAND NAME=COMMAND...\n");
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::vector<Command> commands;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) usage();
      return argv[++i];
    };
    if (a == "--runs")
      o.runs = std::atoi(next().c_str());
    else if (a == "--warmup")
      o.warmup = std::atoi(next().c_str());
    else if (a == "--quiet-ms")
      o.quietMs = std::atoi(next().c_str());
    else if (a == "--per")
      o.per = std::atol(next().c_str());
    else if (a == "--pty") {
      std::string shape = next();
      if (std::sscanf(shape.c_str(), "%dx%d", &o.ptyColumns, &o.ptyRows) != 2) usage();
    } else if (a.find('=') != std::string::npos && a[0] != '=') {
      commands.push_back(parseCommand(a));
      if (commands.back().argv.empty()) usage();
    } else {
      usage();
    }
  }
  if (commands.size() < 2 || o.runs < 1) usage();

  std::vector<std::vector<Sample>> samples(commands.size());
  std::size_t n = commands.size();
  for (int round = 0; round < o.warmup + o.runs; ++round) {
    for (std::size_t step = 0; step < n; ++step) {
      std::size_t k = (static_cast<std::size_t>(round) + step) % n;
      Sample s;
      bool ok = o.ptyColumns > 0 ? runOnPty(commands[k], o, &s) : runPlain(commands[k], &s);
      if (!ok) return 1;
      if (round >= o.warmup) samples[k].push_back(s);
    }
  }

  bool pty = o.ptyColumns > 0;
  std::printf("%-14s %10s %10s %10s %10s   %-22s %-22s%s\n", "", "CPU min", "CPU median",
              "wall min", "wall median", "CPU ratio (25%..75%)", "wall ratio (25%..75%)",
              pty ? "      bytes" : "");
  double firstCpu = 0;
  for (std::size_t k = 0; k < n; ++k) {
    std::vector<double> cpu, wall, cpuRatio, wallRatio, bytes;
    for (int r = 0; r < o.runs; ++r) {
      const Sample& s = samples[k][r];
      const Sample& first = samples[0][r];
      cpu.push_back(s.cpu);
      wall.push_back(s.wall);
      bytes.push_back(static_cast<double>(s.bytes));
      // Ratio of this command to the first; CPU times can be 0 at the
      // clock's resolution, so a tiny floor keeps the ratio finite.
      cpuRatio.push_back(std::max(s.cpu, 1e-6) / std::max(first.cpu, 1e-6));
      wallRatio.push_back(s.wall / first.wall);
    }
    char cpuText[64], wallText[64], bytesText[32] = "";
    std::snprintf(cpuText, sizeof cpuText, "%.2f (%.2f..%.2f)", quantile(cpuRatio, 0.5),
                  quantile(cpuRatio, 0.25), quantile(cpuRatio, 0.75));
    std::snprintf(wallText, sizeof wallText, "%.2f (%.2f..%.2f)", quantile(wallRatio, 0.5),
                  quantile(wallRatio, 0.25), quantile(wallRatio, 0.75));
    if (pty) std::snprintf(bytesText, sizeof bytesText, " %10.0f", quantile(bytes, 0.5));
    std::printf("%-14s %7.2f ms %7.2f ms %7.2f ms %7.2f ms   %-22s %-22s%s\n",
                commands[k].name.c_str(), quantile(cpu, 0) * 1e3, quantile(cpu, 0.5) * 1e3,
                quantile(wall, 0) * 1e3, quantile(wall, 0.5) * 1e3, k == 0 ? "1" : cpuText,
                k == 0 ? "1" : wallText, bytesText);
    if (k == 0)
      firstCpu = quantile(cpu, 0.5);
    else if (o.per > 0)
      std::printf("%-14s CPU beyond %s, per 1/%ld: %.2f us\n", "", commands[0].name.c_str(), o.per,
                  (quantile(cpu, 0.5) - firstCpu) / o.per * 1e6);
  }
  return 0;
}
