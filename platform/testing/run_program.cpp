/*
 * Runs a child to its end with files as its standard streams, and sets up the folders and
 * environment tests need for that. runProgram writes the input into a scratch TempFolder, spawns
 * the program, lets waitForEnd bound the wait, and reads the results before the folder goes.
 * shellStatus turns the raw wait status into the number a test compares. TempHomeAndWork changes
 * HOME and the working folder of the whole test process, so a program started without a workDir
 * inherits both.
 */
#include "platform/testing/run_program.h"

#include "platform/testing/time_limit.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace testing_support {

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!f) throw std::runtime_error("cannot write " + path);
}

std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

namespace {

// An empty TMPDIR counts as unset. mkdtemp writes the final name over the X's in its argument, so
// it gets a writable, null-ended copy.
std::string makeTempFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/vorn-test-XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
  return std::string(buf.data());
}

}  // namespace

TempFolder::TempFolder() : path(makeTempFolder()) {}

TempFolder::~TempFolder() { removeTree(path); }

void removeTree(const std::string& path) {
  // A folder a test made read-only is opened up first, or nothing in it
  // could go.
  struct stat own {};
  if (lstat(path.c_str(), &own) == 0 && S_ISDIR(own.st_mode) && (own.st_mode & 0700) != 0700)
    chmod(path.c_str(), own.st_mode | 0700);
  if (DIR* d = opendir(path.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name;
      if (n == "." || n == "..") continue;
      std::string p = path + "/" + n;
      struct stat st {};
      // lstat looks at the link itself, so a link to a folder takes the unlink branch and its
      // target stays.
      if (lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        removeTree(p);
      else
        unlink(p.c_str());
    }
    closedir(d);
  }
  rmdir(path.c_str());
}

bool waitForEnd(pid_t pid, std::chrono::steady_clock::time_point deadline, int* wstatus,
                rusage* usage) {
  int status = 0;
  // The process's descriptor becomes readable when it ends: a wait for
  // that, not for a time.
  int handle = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  bool ended = false;
  for (;;) {
    // Asked before the time is checked, so a child that has already ended is reaped and reported
    // as ended even when the deadline has passed.
    if (wait4(pid, &status, WNOHANG, usage) == pid) {
      ended = true;
      break;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd end{handle, POLLIN, 0};
    if (handle < 0 || poll(&end, 1, static_cast<int>(left.count())) < 0) {
      // No process descriptor (an old kernel): block until the end.
      wait4(pid, &status, 0, usage);
      ended = true;
      break;
    }
  }
  if (!ended) {
    // SIGKILL cannot be caught or ignored. The wait after it reaps the child, so no zombie is left
    // and the status is filled in.
    kill(pid, SIGKILL);
    wait4(pid, &status, 0, usage);
  }
  if (handle >= 0) close(handle);
  if (wstatus) *wstatus = status;
  return ended;
}

// Exit status 3 gives 3; a child ended by SIGKILL (9) gives 128 + 9 = 137.
int shellStatus(int wstatus) {
  if (WIFEXITED(wstatus)) return WEXITSTATUS(wstatus);
  if (WIFSIGNALED(wstatus)) return 128 + WTERMSIG(wstatus);
  return -1;
}

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name;
      if (n != "." && n != "..") names.push_back(n);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

TempHomeAndWork::TempHomeAndWork() {
  if (const char* old = std::getenv("HOME")) {
    hadHome_ = true;
    savedHome_ = old;
  }
  home = homeFolder.path;
  setenv("HOME", home.c_str(), 1);
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd)) savedCwd_ = cwd;
  work = workFolder.path;
  if (chdir(work.c_str()) != 0) throw std::runtime_error("cannot enter " + work);
}

// HOME and the working folder are put back here, before the two TempFolder members are destroyed
// and remove their folders.
TempHomeAndWork::~TempHomeAndWork() {
  if (!savedCwd_.empty()) (void)!chdir(savedCwd_.c_str());
  if (hadHome_)
    setenv("HOME", savedHome_.c_str(), 1);
  else
    unsetenv("HOME");
}

std::string kitProgram(const std::string& name) {
#ifdef VORN_BIN_DIR
  return std::string(VORN_BIN_DIR) + "/" + name;
#else
  return name;
#endif
}

ProgramRun runProgram(const ProgramSetup& setup) {
  TempFolder scratchFolder;
  const std::string& scratch = scratchFolder.path;
  // Files, unlike pipes, need no reader while the child runs: it can write more than a pipe holds
  // without blocking, and the output is read after its end.
  std::string inPath = scratch + "/in", outPath = scratch + "/out", errPath = scratch + "/err";
  writeFile(inPath, setup.input);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
  if (setup.outputPath.empty())
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
  else
    posix_spawn_file_actions_addopen(&actions, 1, setup.outputPath.c_str(), O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  // File actions run in the order they were added, so relative paths above are opened from the
  // test's folder, while a relative program path is looked up from workDir.
  if (!setup.workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, setup.workDir.c_str());

  // Environment: the test's own, HOME pointed at the work folder, then the
  // overrides.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  // Replaces the entry of the same name or adds one. The `=` is part of the comparison, so
  // `HOME=/a` does not replace an entry starting `HOMEDIR=`.
  auto setVar = [&env](const std::string& entry) {
    std::string name = entry.substr(0, entry.find('='));
    for (auto& e : env)
      if (e.compare(0, name.size() + 1, name + "=") == 0) {
        e = entry;
        return;
      }
    env.push_back(entry);
  };
  if (!setup.workDir.empty()) setVar("HOME=" + setup.workDir);
  for (const auto& e : setup.env) setVar(e);
  // Pointers are taken only once env is complete: a later push_back could move the strings and
  // leave them dangling.
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  std::vector<std::string> argStore;
  argStore.push_back(setup.program);
  for (const auto& a : setup.args) argStore.push_back(a);
  std::vector<char*> argv;
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  ProgramRun run;
  pid_t pid = 0;
  int rc = posix_spawn(&pid, setup.program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    run.err = std::string("spawn failed: ") + std::strerror(rc);
    return run;
  }
  int wstatus = 0;
  // The result is not looked at: a child killed at the deadline shows up as status 137. The
  // default limit of 20 seconds becomes 100 in a sanitized build.
  waitForEnd(pid, deadlineAfter(setup.timeoutSeconds), &wstatus, nullptr);
  run.status = shellStatus(wstatus);
  run.out = readFile(outPath);
  run.err = readFile(errPath);
  return run;
}

}  // namespace testing_support
