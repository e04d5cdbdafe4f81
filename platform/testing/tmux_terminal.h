// Test support: a real terminal emulator for the tests, a tmux server of
// the test's own with one session. The screen is looked at again each time
// tmux says a pane wrote something (a control-mode client of the session
// reports it), never after a fixed time; the server is waited for at the
// end, so the test's folder can go.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/testing/run_program.h"

namespace testing_support {

struct TmuxTerminal {
  std::string tmuxPath;  // empty: tmux is not installed
  std::string workDir;   // where the socket lives and commands run
  std::string socket;
  std::string session;
  pid_t server = -1;   // the server, waited for by stopTmux
  pid_t pane = -1;     // the session's first process, waited for too
  pid_t watcher = -1;  // the control-mode client
  int watcherIn = -1, watcherOut = -1;
};

// Finds tmux; false when it is not installed.
bool findTmux(TmuxTerminal& t);

// Runs one tmux command on the terminal's server.
ProgramRun tmuxCommand(const TmuxTerminal& t, std::vector<std::string> args);

// Starts a server on `socket` in `workDir` with a detached session
// `session` of `columns` x `rows` running `shellLine`, and the client that
// reports its output. The server of an earlier start is stopped first.
// False (with the reason in `why`) when tmux refused.
bool startTmux(TmuxTerminal& t, const std::string& socket, const std::string& session,
               const std::string& shellLine, int columns, int rows, std::string* why);

// The session's screen as text, one line per row.
std::string paneText(const TmuxTerminal& t);

// Waits until `ready` holds, looking again whenever the session's panes
// wrote; false when the deadline came first.
bool waitForScreen(TmuxTerminal& t, const std::function<bool()>& ready,
                   std::chrono::steady_clock::time_point deadline);

// Ends the server and waits until it has gone.
void stopTmux(TmuxTerminal& t);

}  // namespace testing_support
