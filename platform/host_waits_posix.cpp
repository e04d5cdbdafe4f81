// The POSIX host's waits and its end: resting until input arrives,
// pausing, key-wait notes (nothing to do on a terminal) and exit.
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/host.h"
#include "platform/settled_notice.h"

namespace platform::host {

void waitForInput(int milliseconds) {
  // A closed or unusable standard input makes poll return at once, so
  // then just rest.
  setUpSettledNotice();
  noteWaitingForInput();
  pollfd pfd{STDIN_FILENO, POLLIN, 0};
  int ready = poll(&pfd, 1, milliseconds);
  if (ready < 0 || (ready > 0 && (pfd.revents & (POLLNVAL | POLLERR))))
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void pauseFor(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void endProgram(int status) { std::exit(status); }

void endProgramAtOnce(int status) { std::_Exit(status); }

}  // namespace platform::host
