// Test support: the reading side of the programs' settled notice
// (platform/settled_notice.h). A test makes a pipe, names its write end in
// VORN_SETTLED_FD for the program, counts every byte it types to the
// program, and waits until the program (or a child it started) has taken
// them all and begun to wait again.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace testing_support {

struct SettledLog {
  int readFd = -1;        // the test's end of the pipe
  int writeFd = -1;       // the program's end, kept open by the test too
  std::size_t taken = 0;  // bytes the programs say they took from their input
  std::size_t typed = 0;  // bytes the test typed to them
  // Notices read, and where in them the last byte taken and the last mark
  // (markSettledLog) are.
  std::string notices;
  std::size_t lastTakenAt = 0;
  std::size_t markAt = 0;
};

// Opens the pipe (both ends close on exec but the one the program gets,
// see settledEnvironment); false when no pipe can be made.
bool openSettledLog(SettledLog& log);
void closeSettledLog(SettledLog& log);
// The same over a named pipe made at `path`, for a program started by
// another (a shell in tmux) that opens it as the descriptor it is told of.
bool openSettledFifo(SettledLog& log, const std::string& path);

// The NAME=VALUE entry that hands the write end to a program; the write
// end is made inheritable.
std::string settledEnvironment(SettledLog& log);

// Reads every notice there is now, without waiting.
void readSettledLog(SettledLog& log);

// Notes that from here on only a wait that begins later counts: for a
// stopped program about to go on, which waits again only after it has
// taken the terminal back.
void markSettledLog(SettledLog& log);

// True when the programs have taken all that was typed and one of them
// began to wait for input after that (and after the last mark).
bool isSettled(const SettledLog& log);

// Waits for isSettled (reading notices as they come); false when the
// deadline came first.
bool waitSettled(SettledLog& log, std::chrono::steady_clock::time_point deadline);

}  // namespace testing_support
