// The installer vornsetup: four yes/no questions, then the folder vorn20 on
// drive C and the chosen components copied there by command lines run
// through the command interpreter. A group ends with "Ok" when all its
// copies succeeded, else with the interpreter's reason for the first that
// failed; then the installation is reported incomplete, with status 1.
#pragma once

#include <array>

namespace setup {

// One component that a question offers: the question, the progress line
// printed before its commands and the command lines that install it (a
// nullptr ends the list).
struct Component {
  const char* question;
  const char* progress;
  std::array<const char*, 5> commands;
};

constexpr int kComponents = 4;

// The components in the order they are asked for and installed: main
// program, example game, documentation, converter.
extern const std::array<Component, kComponents> kComponentTable;

// The folder that is always made first, with its progress line, and its
// DOS name.
extern const Component kFolderStep;
extern const char* const kTargetFolder;

// The answer rule: a key is yes exactly when its character is "S" or "s".
bool isYes(int key);

// The whole program: title lines, the four questions (one raw key byte
// each, echoed after the colon), the folder, the chosen components and the
// closing line. The copies read from the folder that holds the installer.
// When the folder's name is taken by anything but a folder, one line says
// so and the program ends with status 1, nothing copied. When a copy
// failed, or no folder could be made (mkdir's complaint ends its line),
// the closing line says the installation is incomplete and the status is
// 1.
void runInstaller();

}  // namespace setup
