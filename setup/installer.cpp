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

// Progress line, the commands in order, then "Ok" whatever they did.
void runStep(const Component& step) {
  platform::putText(step.progress);
  for (const char* line : step.commands) {
    if (line == nullptr) break;
    platform::runCommandLine(line);
  }
  platform::putLine(msg::kOk);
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
  runStep(kFolderStep);
  // A file (or a dangling link) where the folder should be would take every
  // copy in turn: nothing is copied and the installation ends there.
  platform::FileKind target = platform::lookUpFile(kTargetFolder);
  if (target.nameTaken && !target.isDirectory) {
    platform::putLine(msg::kTargetNotAFolder);
    platform::programExit(1);
  }
  for (int i = 0; i < kComponents; ++i)
    if (chosen[i]) runStep(kComponentTable[i]);

  platform::newLine();
  platform::putLine(msg::kFinished);
}

}  // namespace setup
