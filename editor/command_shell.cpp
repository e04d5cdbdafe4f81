/*
 * Runs the editor's prompt loop: a typed line is looked up in a table of forms, and the function
 * beside the matching form is called. Saving and loading are not done inside a command. The
 * command leaves a request in state.pendingRequest, which ends the inner loop, and runEditor then
 * opens the dialog and prints the banner again.
 */
#include "editor/command_shell.h"

#include <string>

#include "editor/command_mode.h"
#include "editor/editor_state.h"
#include "editor/inspect_commands.h"
#include "lineinput/line_input.h"
#include "editor/messages.h"
#include "editor/save_load.h"
#include "editor/world_commands.h"
#include "platform/console.h"
#include "platform/error_stop.h"
#include "platform/text_fill.h"

namespace editor {

namespace {

void requestSave() { state.pendingRequest = kSaveRequested; }

void requestLoad() { state.pendingRequest = kLoadRequested; }

void finishWork() {
  // Set before the request is carried out, so the world already counts as finished when the save
  // dialog opens.
  world.finished = 1;
  state.pendingRequest = kSaveRequested;
}

void endEditor() { platform::programExit(0); }

}  // namespace

// The same form can differ between prompts: "dm" defines a message here but leaves the mode in
// runCommandMode.
const ShellCommand shellCommands[] = {
    {{"def loc", "", "dl"}, defineLocations},
    {{"pic loc", "", "pl"}, associatePicture},
    {{"def obj", "", "do"}, defineObjects},
    {{"txt loc", "", "tl"}, enterLocationText},
    {{"txt obj", "", "to"}, enterObjectText},
    {{"ini val", "", "iv"}, clearValues},
    {{"sal loc", "", "sl"}, enterExits},
    {{"def mes", "", "dm"}, defineMessage},
    {{"type mes", "typ mes", "tm"}, showMessage},
    {{"info loc", "", "il"}, showLocationInfo},
    {{"info obj", "", "io"}, showObjectInfo},
    {{"act loc", "", "al"}, chooseLocation},
    {{"act obj", "", "ao"}, chooseObject},
    {{"save game", "", "gr"}, requestSave},
    {{"load game", "", "c"}, requestLoad},
    {{"fin", "", ""}, finishWork},
    {{"cmode", "", "vorn"}, runCommandMode},
    {{"ver info", "", "vi"}, showVersion},
    {{"end", "", ""}, endEditor},
};
const int shellCommandCount = sizeof shellCommands / sizeof shellCommands[0];

const ShellCommand* findShellCommand(std::string_view line) {
  for (const ShellCommand& command : shellCommands)
    for (std::string_view form : command.forms)
      // An empty form means "no such form": it must not match an empty line.
      if (!form.empty() && form == line) return &command;
  return nullptr;
}

void printBanner() {
  platform::putLine(msg::kProductBanner);
  platform::putLine(msg::kTitleLine);
  platform::putLine(msg::kOk);
}

void readAndRunCommand() {
  // Cleared first, so that a command asking for nothing, or an unknown line, keeps runEditor's
  // inner loop going without a new banner.
  state.pendingRequest = kNoRequest;
  state.commandLine = lineinput::askText(msg::kCommandPrompt);
  const ShellCommand* command = findShellCommand(state.commandLine);
  // An empty line ends up here too, because empty forms are skipped in the search.
  if (command == nullptr) {
    platform::putLine(platform::fillText(msg::kSyntaxErrorInCommand, {state.commandLine}));
    return;
  }
  command->run();
}

void runEditor() {
  platform::setColours(7, 0);
  platform::clearScreen();
  resetEditor();
  for (;;) {
    printBanner();
    do {
      readAndRunCommand();
    } while (state.pendingRequest == kNoRequest);
    if (state.pendingRequest == kSaveRequested)
      runSaveDialog();
    else if (state.pendingRequest == kLoadRequested)
      runLoadDialog();
    state.pendingRequest = kNoRequest;
  }
}

}  // namespace editor
