/*
 * Passes the text of built-in commands on to the console, or drops it while one flag shared by the
 * whole process is set; the flag keeps its value until set again, so a discarded line must be
 * followed by a reset.
 */
#include "platform/shell/shell_output.h"

#include "platform/console.h"
#include "platform/shell/shell_messages.h"

namespace platform::shell {

static bool gDiscarded = false;

void setShellOutputDiscarded(bool discarded) { gDiscarded = discarded; }

void shellText(std::string_view cp850) {
  if (!gDiscarded) platform::putText(cp850);
}

void shellLine(std::string_view cp850) {
  if (!gDiscarded) platform::putLine(cp850);
}

void shellComplaint(std::string_view message, std::string_view name) {
  if (gDiscarded) return;
  platform::putText(message);
  if (!name.empty()) {
    platform::putText(messages::kNameSeparator);
    platform::putText(name);
  }
  platform::newLine();
}

}  // namespace platform::shell
