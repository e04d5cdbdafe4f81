/*
 * Finds the host program a command word names and runs it as a child while this process waits.
 * findProgram turns the word into candidate names and returns the path of the first one that
 * passes isRunnableFile; startAndWait spawns such a path. Signal actions and the terminal belong
 * to the whole process, so startAndWait changes them before the spawn and puts them back
 * afterwards, also when the spawn fails.
 */
#include "platform/shell/program_start.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/host_file.h"
#include "platform/keyboard.h"
#include "platform/shell/host_folder.h"

extern char** environ;

namespace platform::shell {

namespace {

// A folder can pass the execute check too, hence the test for a regular file. stat follows
// symbolic links, so a link to a program counts.
bool isRunnableFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

bool hasProgramSuffix(std::string_view word) {
  // Five characters at least, so that a bare ".exe" is not cut down to an empty name.
  if (word.size() < 5) return false;
  std::string suffix(word.substr(word.size() - 4));
  for (char& c : suffix) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return suffix == ".exe" || suffix == ".com";
}

bool isDosPath(std::string_view word) {
  return word.find_first_of("\\/") != std::string_view::npos ||
         (word.size() >= 2 && word[1] == ':');
}

std::vector<std::string> searchFolders() {
  std::vector<std::string> folders;
  std::string own = ownProgramFolder();
  if (!own.empty()) folders.push_back(own);
  const char* path = std::getenv("PATH");
  std::string list = path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  // The last entry ends at list.size(), which moves start one past it and ends the loop. ":/bin:"
  // gives just "/bin".
  while (start <= list.size()) {
    std::size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    if (end > start) folders.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return folders;
}

}  // namespace

std::string ownProgramFolder() {
  std::vector<char> buffer(4096);
  // readlink adds no terminating null, so the string is built from the returned length.
  ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return {};
  return folderOfPath(std::string(buffer.data(), static_cast<std::size_t>(length)));
}

bool enterHostFolder(const std::string& folder) { return ::chdir(folder.c_str()) == 0; }

std::string findProgram(std::string_view word) {
  if (word.empty()) return {};
  std::vector<std::string> candidates;  // CP850 names, in the order tried
  if (hasProgramSuffix(word)) candidates.emplace_back(word.substr(0, word.size() - 4));
  candidates.emplace_back(word);

  if (isDosPath(word)) {
    for (const std::string& name : candidates) {
      platform::HostPath host = platform::resolveDosName(name);
      if (host.ok && isRunnableFile(host.path)) return host.path;
    }
    return {};
  }
  // Folders are the outer loop: for "prog.exe", a "prog.exe" in an earlier folder wins over a
  // "prog" in a later one.
  for (const std::string& folder : searchFolders()) {
    for (const std::string& name : candidates) {
      std::string entry = platform::findHostEntry(folder, cp850NameToHost(name));
      if (entry.empty()) continue;
      std::string path = folder + "/" + entry;
      if (isRunnableFile(path)) return path;
    }
  }
  return {};
}

bool startAndWait(const std::string& path, std::string_view tail, bool discardOutput) {
  std::string name = lastPathPart(path);
  // argv points into name and argument, so both strings must stay alive and unchanged until the
  // spawn call.
  std::string argument(tail);
  std::vector<char*> argv;
  argv.push_back(name.data());
  // An empty tail is no argument at all: a program that joins its arguments
  // with blanks sees the same empty command tail either way.
  if (!argument.empty()) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (discardOutput)
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

  // As the DOS break key stopped only the running child, the interpreter
  // ignores interrupt and quit while it waits; the child gets them back.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction oldInterrupt {
  }, oldQuit{};
  ::sigaction(SIGINT, &ignore, &oldInterrupt);
  ::sigaction(SIGQUIT, &ignore, &oldQuit);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Ignored signals stay ignored in a new program, so without this reset the child would inherit
  // the SIG_IGN set above and Ctrl-C would not end it.
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int signal : {SIGINT, SIGQUIT, SIGPIPE, SIGTERM, SIGHUP, SIGTSTP, SIGTTIN, SIGTTOU, SIGCHLD})
    sigaddset(&defaults, signal);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // Given a null new set, sigprocmask only reads the current mask, and the child starts with that
  // same mask.
  sigset_t mask;
  sigemptyset(&mask);
  ::sigprocmask(SIG_SETMASK, nullptr, &mask);
  posix_spawnattr_setsigmask(&attributes, &mask);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  platform::consoleFlush();
  platform::releaseTerminal();
  pid_t child = 0;
  // The error number is the return value here, not errno, and 0 means the child exists.
  int failure = ::posix_spawn(&child, path.c_str(), &actions, &attributes, argv.data(), environ);
  // After a failed spawn this keeps its initial state and still goes to reclaimTerminal, since the
  // terminal was already released.
  platform::ChildEnding ending;
  if (failure == 0) {
    platform::childStarted(child);
    int status = 0;
    // A stopped child is reported too: this program's own stop waits for
    // it (see childStopped).
    for (;;) {
      pid_t done = ::waitpid(child, &status, WUNTRACED);
      // A signal can interrupt the wait; leaving the loop then would take the terminal back while
      // the child still runs.
      if (done < 0 && errno == EINTR) continue;
      if (done == child && WIFSTOPPED(status)) {
        platform::childStopped();
        continue;
      }
      break;
    }
    ending.bySignal = WIFSIGNALED(status);
    // A child may die of SIGINT or catch it and exit with 130, the shell convention of 128 plus
    // signal 2; both count as a break.
    ending.byBreak = (WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) ||
                     (WIFEXITED(status) && WEXITSTATUS(status) == 130);
  }
  // Interrupt and quit are this program's own again before the terminal
  // is taken back (a child's Ctrl-C may end this program there).
  ::sigaction(SIGINT, &oldInterrupt, nullptr);
  ::sigaction(SIGQUIT, &oldQuit, nullptr);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  platform::reclaimTerminal(ending);
  return failure == 0;
}

}  // namespace platform::shell
