/*
 * Passes a built-in command's text to the console or drops it, and keeps the first complaint of a
 * line. The state is file-wide, so it lasts across calls until it is set again or forgotten.
 */
#include "platform/shell/shell_output.h"

#include "platform/console.h"
#include "platform/shell/shell_messages.h"

namespace platform::shell {

static bool gDiscarded = false;
static std::string gFirstComplaint;
static bool gComplained = false;

void setShellOutputDiscarded(bool discarded) { gDiscarded = discarded; }

void shellText(std::string_view cp850) {
  if (!gDiscarded) platform::putText(cp850);
}

void shellLine(std::string_view cp850) {
  if (!gDiscarded) platform::putLine(cp850);
}

void forgetShellComplaint() {
  gFirstComplaint.clear();
  gComplained = false;
}

const std::string& firstShellComplaint() { return gFirstComplaint; }

void shellComplaint(std::string_view message, std::string_view name) {
  // Kept before the discard test, so a line sent to nul still has its reason. Later complaints are
  // printed but not kept.
  if (!gComplained) {
    gComplained = true;
    gFirstComplaint = std::string(message);
    if (!name.empty()) gFirstComplaint += std::string(messages::kNameSeparator) + std::string(name);
  }
  if (gDiscarded) return;
  platform::putText(message);
  if (!name.empty()) {
    platform::putText(messages::kNameSeparator);
    platform::putText(name);
  }
  platform::newLine();
}

}  // namespace platform::shell
