// The player in the page: vorn22's own code linked with the browser host,
// and the viewer's own code in the same module where the player starts
// "vistal", since a page has no processes. The page fills the in-memory
// file system with the game, its title file and its pictures first.
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/dos/dos_services.h"
#include "platform/error_stop.h"
#include "platform/pc/browser_machine.h"
#include "platform/pc/pc_machine.h"
#include "platform/shell/program_start.h"
#include "player/game.h"
#include "viewer/command_tail.h"
#include "viewer/textui/message_box.h"
#include "viewer/viewer.h"

namespace {

// vistal's main, run in the module: the command tail as the program gets
// it from its one argument, a machine as a fresh start finds it, the
// viewer on it, the page's own screen back.
int runViewerInModule(std::string_view tail) {
  std::string argument(tail);
  const char* argv[] = {"vistal", argument.c_str()};
  std::string commandTail = viewer::commandTailFromArguments(argument.empty() ? 1 : 2, argv);
  platform::restartHostMachine();
  textui::setPlainTextBoxes(false);
  int status = viewer::runViewer(platform::hostMachine(), commandTail, dos::dosVersion());
  platform::releaseHostMachine();
  return status;
}

constexpr platform::shell::ModuleProgram kModulePrograms[] = {
    {"vistal", runViewerInModule},
};

}  // namespace

int main() {
  platform::setProgramName("vorn22");
  platform::consoleInit();
  platform::shell::setModulePrograms(kModulePrograms, 1);
  player::runPlayer();
}
