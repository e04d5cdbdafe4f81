// Test support: runs one of the kit's programs as a child with a given
// standard input, environment and working folder, and collects what it
// wrote and how it ended.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace testing_support {

struct ProgramRun {
  int status = -1;  // exit status; 128 + signal when killed by one
  std::string out;  // standard output, as bytes
  std::string err;  // standard error, as bytes
};

struct ProgramSetup {
  std::string program;            // path of the executable
  std::vector<std::string> args;  // arguments after the program name
  std::string input;              // standard input, then end of input
  std::string workDir;            // empty: the test's working folder
  std::vector<std::string> env;   // extra NAME=VALUE entries (override)
  int timeoutSeconds = 20;        // killed after this long (scaled for sanitized builds)
  std::string outputPath;         // not empty: standard output goes there
                                  // ("/dev/full") and out stays empty
};

// Runs the program to its end. Standard input, output and error are files,
// never a terminal. HOME is set to `workDir` unless env overrides it.
ProgramRun runProgram(const ProgramSetup& setup);

// A new empty folder under the system's temporary folder ($TMPDIR, else
// /tmp) for as long as the value lives: removed with everything in it
// when the value goes, also when the test fails (a failed assertion
// returns through it). The one way tests make temporary folders.
struct TempFolder {
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string path;
};

// Path of a kit program in the build's bin folder ("vorn20").
std::string kitProgram(const std::string& name);

// Removes a folder and everything below it (links are removed, not
// followed).
void removeTree(const std::string& path);

// The names in a folder, sorted, without "." and ".." (empty when it cannot
// be read): to see that no temporary file was left behind.
std::vector<std::string> namesIn(const std::string& folder);

// Waits for the child `pid` to end, at most until `deadline`, then kills
// it; its waitpid status and resource use go to `wstatus` and `usage` (may
// be null). False when it had to be killed.
bool waitForEnd(pid_t pid, std::chrono::steady_clock::time_point deadline, int* wstatus,
                rusage* usage);

// A waitpid status as a shell reports it: the exit status, 128 + the
// signal for a process a signal ended, -1 otherwise.
int shellStatus(int wstatus);

// For as long as it lives, HOME is a new empty folder (drive C) and the
// working folder is another; at the end both are removed and HOME and the
// working folder are as they were before.
class TempHomeAndWork {
 public:
  TempHomeAndWork();
  ~TempHomeAndWork();
  TempHomeAndWork(const TempHomeAndWork&) = delete;
  TempHomeAndWork& operator=(const TempHomeAndWork&) = delete;
  TempFolder homeFolder, workFolder;
  std::string home, work;

 private:
  bool hadHome_ = false;
  std::string savedHome_, savedCwd_;
};

// Writes / reads a whole file, for fixtures.
void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);

}  // namespace testing_support
