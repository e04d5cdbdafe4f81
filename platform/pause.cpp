/*
 * Sends held console text out before waiting on the host.
 */
#include "platform/pause.h"

#include "platform/console.h"
#include "platform/host.h"

namespace platform {

void pause(int milliseconds) {
  consoleFlush();
  // Zero or negative only flushes.
  if (milliseconds > 0) host::pauseFor(milliseconds);
}

}  // namespace platform
