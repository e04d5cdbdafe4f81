/*
 * Tells a test when a program has used up its typed input and is waiting again. Notice bytes
 * arrive through a non-blocking pipe and are appended to `notices`; waitSettled alternates between
 * reading them, testing isSettled and sleeping in poll. The test must raise `typed` itself, as
 * nothing here does.
 */
#include "platform/testing/settled_log.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/settled_notice.h"

namespace testing_support {

bool openSettledLog(SettledLog& log) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return false;
  log = SettledLog{};
  log.readFd = ends[0];
  log.writeFd = ends[1];
  fcntl(log.readFd, F_SETFL, O_NONBLOCK);
  return true;
}

bool openSettledFifo(SettledLog& log, const std::string& path) {
  log = SettledLog{};
  if (mkfifo(path.c_str(), 0600) != 0) return false;
  // Open for reading and writing: opening it to write never waits, and a
  // writer never meets a pipe without a reader while the test lives.
  log.readFd = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  return log.readFd >= 0;
}

void closeSettledLog(SettledLog& log) {
  if (log.readFd >= 0) close(log.readFd);
  if (log.writeFd >= 0) close(log.writeFd);
  log.readFd = log.writeFd = -1;
}

std::string settledEnvironment(SettledLog& log) {
  // Clearing the flags drops close-on-exec, so children started from now on can inherit the write
  // end under the same number.
  fcntl(log.writeFd, F_SETFD, 0);
  return std::string(platform::host::kSettledFdVariable) + "=" + std::to_string(log.writeFd);
}

void readSettledLog(SettledLog& log) {
  char bytes[4096];
  for (;;) {
    ssize_t n = read(log.readFd, bytes, sizeof bytes);
    if (n <= 0) return;
    for (ssize_t i = 0; i < n; ++i) {
      log.notices += bytes[i];
      if (bytes[i] == platform::host::kNoticeInputTaken) {
        ++log.taken;
        log.lastTakenAt = log.notices.size();
      }
    }
  }
}

void markSettledLog(SettledLog& log) {
  readSettledLog(log);
  log.markAt = log.notices.size();
}

bool isSettled(const SettledLog& log) {
  if (log.taken < log.typed) return false;
  // The search starts after the later of the last byte taken and the mark. With typed 2 and
  // notices taken, taken, waiting, lastTakenAt is 2 and the waiting notice at index 2 counts; with
  // markAt 3 a new one is needed.
  std::size_t from = log.lastTakenAt > log.markAt ? log.lastTakenAt : log.markAt;
  return log.notices.find(platform::host::kNoticeWaiting, from) != std::string::npos;
}

bool waitSettled(SettledLog& log, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    readSettledLog(log);
    if (isSettled(log)) return true;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd ready{log.readFd, POLLIN, 0};
    poll(&ready, 1, static_cast<int>(left.count()));
  }
}

}  // namespace testing_support
