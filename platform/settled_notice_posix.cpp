/*
 * Writes one-byte notices to a descriptor named in the environment. Setup checks that descriptor
 * once and keeps it in a shared variable. While that is -1, the two note functions write nothing,
 * so setup must come first.
 */
#include "platform/settled_notice.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace platform::host {

namespace {

int noticeFd = -1;
bool setUp = false;

void writeNotice(char byte, std::size_t count) {
  char bytes[256];
  std::memset(bytes, byte, sizeof bytes);
  // A count of 600 goes out as 256, 256 and 88 bytes; after a short write only the bytes taken are
  // subtracted.
  while (count > 0) {
    std::size_t part = count < sizeof bytes ? count : sizeof bytes;
    ssize_t n = write(noticeFd, bytes, part);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the test went away: nothing to tell
    count -= static_cast<std::size_t>(n);
  }
}

}  // namespace

void setUpSettledNotice() {
  if (setUp) return;
  setUp = true;
  const char* text = std::getenv(kSettledFdVariable);
  if (text == nullptr || *text == '\0') return;
  char* end = nullptr;
  long fd = std::strtol(text, &end, 10);
  if (*end != '\0' || fd < 3 || fd > 1024) return;  // never a standard stream
  if (fcntl(static_cast<int>(fd), F_GETFD) < 0) return;
  noticeFd = static_cast<int>(fd);
}

bool settledNoticeWanted() { return noticeFd >= 0; }

void noteInputTaken(std::size_t count) {
  if (noticeFd >= 0) writeNotice(kNoticeInputTaken, count);
}

void noteWaitingForInput() {
  if (noticeFd < 0) return;
  pollfd ready{STDIN_FILENO, POLLIN, 0};
  // A zero timeout only looks and never waits.
  if (poll(&ready, 1, 0) == 0) writeNotice(kNoticeWaiting, 1);
}

}  // namespace platform::host
