#include "setup/installer.h"

#include <string>

#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/error_stop.h"
#include "platform/keyboard.h"
#include "platform/shell/command_interpreter.h"
#include "setup/messages.h"

namespace setup {

const std::array<Component, kComponents> kComponentTable = {{
    {msg::kAskMain,
     msg::kInstallingMain,
     {"copy vorn20.exe c:vorn20 > nul", "copy vorn22.exe c:vorn20 > nul",
      "copy vistal.exe c:vorn20 > nul", "copy vorn.exe c:vorn20 > nul",
      "copy vornweb.htm c:vorn20 > nul"}},
    {msg::kAskExample,
     msg::kInstallingExample,
     {"copy *.pcx c:vorn20 > nul", "copy bosque.* c:vorn20 > nul"}},
    {msg::kAskDocs, msg::kInstallingDocs, {"copy *.doc c:vorn20 > nul"}},
    {msg::kAskConverter, msg::kInstallingConverter, {"copy vorncnv.exe c:vorn20 > nul"}},
}};

const Component kFolderStep = {nullptr, msg::kMakingFolder, {"mkdir c:vorn20"}};

const char* const kTargetFolder = "c:vorn20";

bool isYes(int key) { return key == 'S' || key == 's'; }

namespace {

// Runs the step's commands in order; the first complaint among them, or
// empty when every one did what it asked.
std::string runCommands(const Component& step) {
  std::string reason;
  for (const char* line : step.commands) {
    if (line == nullptr) break;
    platform::CommandOutcome outcome = platform::runCommandLine(line);
    if (!outcome.ok && reason.empty()) reason = outcome.complaint;
  }
  return reason;
}

// A component: its progress line ends with "Ok", or with the reason one of
// its copies failed. True when all succeeded.
bool installComponent(const Component& component) {
  platform::putText(component.progress);
  std::string reason = runCommands(component);
  platform::putLine(reason.empty() ? std::string(msg::kOk) : reason);
  return reason.empty();
}

void endIncomplete() {
  platform::newLine();
  platform::putLine(msg::kIncomplete);
  platform::programExit(1);
}

}  // namespace

void runInstaller() {
  platform::clearScreen();
  platform::putLine(msg::kTitle);
  platform::putLine(msg::kIntro);
  platform::putLine(msg::kHowToAnswer);

  std::array<bool, kComponents> chosen{};
  for (int i = 0; i < kComponents; ++i) {
    platform::putText(kComponentTable[i].question);
    // One raw byte: an extended key's zero answers this question and its
    // scan code the next one, as on the PC.
    int key = platform::readRawKeyByte();
    platform::putText(std::string(1, static_cast<char>(key)));
    platform::newLine();
    chosen[i] = isYes(key);
  }

  // The copies read from the distribution disk: the folder this program
  // was started from, not the user's working folder.
  platform::enterOwnProgramFolder();
  // The folder step's mkdir shows its own complaint (a folder that is
  // already there, from an earlier installation, is fine).
  platform::putText(kFolderStep.progress);
  runCommands(kFolderStep);
  platform::FileKind target = platform::lookUpFile(kTargetFolder);
  // A file (or a dangling link) where the folder should be would take every
  // copy in turn: nothing is copied and the installation ends there.
  if (target.nameTaken && !target.isDirectory) {
    platform::putLine(msg::kOk);
    platform::putLine(msg::kTargetNotAFolder);
    platform::programExit(1);
  }
  // No folder could be made: mkdir's complaint stands in place of "Ok".
  if (!target.isDirectory) endIncomplete();
  platform::putLine(msg::kOk);
  bool complete = true;
  for (int i = 0; i < kComponents; ++i)
    if (chosen[i] && !installComponent(kComponentTable[i])) complete = false;

  if (!complete) endIncomplete();
  platform::newLine();
  platform::putLine(msg::kFinished);
}

}  // namespace setup
