// Test support: the state of processes a test started, as the kernel
// shows it in /proc: which are a process's children, whether one is
// stopped, whether a signal is still waiting to be handled.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <vector>

namespace testing_support {

// Every process whose parent is `parent`.
std::vector<pid_t> childrenOf(pid_t parent);

// The state letter of /proc/PID/stat (R, S, T, Z, ...); 0 when gone.
char processState(pid_t pid);

// True while `sig` is sent to `pid` and not yet handled (pending), or
// held back by its signal mask.
bool signalWaiting(pid_t pid, int sig);

// What a wait below does between two looks at /proc, which gives no
// notice of a stop of a process that is not the test's own child: by
// default it rests a millisecond; a terminal driver reads output instead.
using BetweenLooks = std::function<void()>;

// Waits until `pid` is stopped (state T) or has ended; false when the
// deadline came first.
bool waitUntilStopped(pid_t pid, std::chrono::steady_clock::time_point deadline,
                      const BetweenLooks& between = {});

// Waits until `pid` has handled `sig` (it is neither pending nor blocked)
// and is stopped or asleep, not still running the handler; false when the
// deadline came first.
bool waitUntilHandled(pid_t pid, int sig, std::chrono::steady_clock::time_point deadline,
                      const BetweenLooks& between = {});

}  // namespace testing_support
