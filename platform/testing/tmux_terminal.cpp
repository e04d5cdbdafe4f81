/*
 * Drives a private tmux server through short-lived tmux commands, while one long-running
 * control-mode client signals that the screen may have changed. startTmux creates the session,
 * learns the process ids of server and pane, and starts the client. waitForScreen sleeps on the
 * client's output and lets the caller's `ready` judge the screen. The `socket` field is both the
 * server's address and the mark that something was started: stopTmux does nothing while it is
 * empty and clears it last.
 */
#include "platform/testing/tmux_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/testing/pty_driver.h"
#include "platform/testing/time_limit.h"

namespace testing_support {

namespace {

// No user configuration is read, the terminal is taken to support UTF-8, and the test's own socket
// keeps these commands away from a tmux the user runs.
std::vector<std::string> tmuxArgs(const TmuxTerminal& t, std::vector<std::string> args) {
  std::vector<std::string> all = {"-f", "/dev/null", "-u", "-S", t.socket};
  all.insert(all.end(), args.begin(), args.end());
  return all;
}

std::vector<std::string> tmuxEnvironment() {
  return {"LANG=C.UTF-8", "LC_ALL=C.UTF-8", "TERM=xterm-256color"};
}

// Waits for a process that is not the test's child (the server runs on
// its own) to end: its process descriptor becomes readable then.
void waitForGone(pid_t pid) {
  int handle = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (handle < 0) return;  // gone already
  pollfd end{handle, POLLIN, 0};
  // The limit is 10 seconds, 50 in a sanitized build; when it runs out the caller just goes on.
  poll(&end, 1, scaledSeconds(10) * 1000);
  close(handle);
}

// A control-mode client of the session: every line it writes (a pane's
// output above all) is a reason to look at the screen again.
bool startWatcher(TmuxTerminal& t) {
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0) return false;
  if (pipe2(out, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> store = {t.tmuxPath};
  for (const std::string& a : tmuxArgs(t, {"-C", "attach-session", "-r", "-t", t.session}))
    store.push_back(a);
  std::vector<char*> argv;
  for (auto& a : store) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = childEnvironment(t.workDir, tmuxEnvironment());
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  int failed =
      posix_spawn(&t.watcher, t.tmuxPath.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The client has its own copies. Were out[1] kept open here, waitForScreen would not see the
  // hang-up when the client ends.
  close(in[0]);
  close(out[1]);
  t.watcherIn = in[1];  // kept open: the client ends when its input does
  t.watcherOut = out[0];
  fcntl(t.watcherOut, F_SETFL, O_NONBLOCK);
  return failed == 0;
}

void stopWatcher(TmuxTerminal& t) {
  if (t.watcherIn >= 0) close(t.watcherIn);
  if (t.watcherOut >= 0) close(t.watcherOut);
  t.watcherIn = t.watcherOut = -1;
  // The check matters: kill with a pid of -1 would signal every process the test is allowed to
  // signal.
  if (t.watcher > 0) {
    kill(t.watcher, SIGTERM);
    waitpid(t.watcher, nullptr, 0);
  }
  t.watcher = -1;
}

}  // namespace

bool findTmux(TmuxTerminal& t) {
  // The loop has no break, so the last path that can be executed wins.
  for (const char* p : {"/usr/bin/tmux", "/usr/local/bin/tmux", "/bin/tmux"})
    if (access(p, X_OK) == 0) t.tmuxPath = p;
  return !t.tmuxPath.empty();
}

ProgramRun tmuxCommand(const TmuxTerminal& t, std::vector<std::string> args) {
  ProgramSetup s;
  s.program = t.tmuxPath;
  s.args = tmuxArgs(t, std::move(args));
  s.workDir = t.workDir;
  s.env = tmuxEnvironment();
  return runProgram(s);
}

bool startTmux(TmuxTerminal& t, const std::string& socket, const std::string& session,
               const std::string& shellLine, int columns, int rows, std::string* why) {
  stopTmux(t);
  t.socket = socket;
  t.session = session;
  ProgramRun r = tmuxCommand(t, {"new-session", "-d", "-x", std::to_string(columns), "-y",
                                 std::to_string(rows), "-s", session, shellLine});
  if (r.status != 0) {
    *why = r.err;
    return false;
  }
  ProgramRun pid = tmuxCommand(t, {"display-message", "-p", "-t", session, "#{pid}"});
  // atoi stops at the line end; when there is no number it gives 0, which stopTmux skips.
  t.server = static_cast<pid_t>(std::atoi(pid.out.c_str()));
  pid = tmuxCommand(t, {"display-message", "-p", "-t", session, "#{pane_pid}"});
  t.pane = static_cast<pid_t>(std::atoi(pid.out.c_str()));
  if (!startWatcher(t)) {
    *why = "the control-mode client did not start";
    return false;
  }
  return true;
}

std::string paneText(const TmuxTerminal& t) {
  return tmuxCommand(t, {"capture-pane", "-p", "-t", t.session}).out;
}

bool waitForScreen(TmuxTerminal& t, const std::function<bool()>& ready,
                   std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    // Asked before the deadline is checked, so the screen is looked at once even when the time is
    // already up.
    if (ready()) return true;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd news{t.watcherOut, POLLIN, 0};
    if (poll(&news, 1, static_cast<int>(left.count())) > 0) {
      if (!(news.revents & POLLIN)) return ready();  // the client is gone: no more news
      char bytes[4096];
      // The bytes are thrown away, since only their arrival matters. They are drained before
      // `ready` looks again, so output that comes after the drain wakes the next poll and is not
      // missed.
      while (read(t.watcherOut, bytes, sizeof bytes) > 0) {
      }
    }
  }
}

// A failed startTmux leaves `socket` set, so this still cleans up whatever it had started.
void stopTmux(TmuxTerminal& t) {
  if (t.socket.empty()) return;
  tmuxCommand(t, {"kill-server"});
  stopWatcher(t);
  // The pane's process may outlive the server a moment (a shell writing
  // its history, say): the test's folder goes only after both.
  if (t.server > 0) waitForGone(t.server);
  if (t.pane > 0) waitForGone(t.pane);
  t.server = t.pane = -1;
  t.socket.clear();
}

}  // namespace testing_support
