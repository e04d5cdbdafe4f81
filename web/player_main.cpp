// The player in the page: vorn22's own code linked with the browser host,
// and the viewer's own code in the same module where the player starts
// "vistal", since a page has no processes. The page fills the in-memory
// file system with the game, its title file and its pictures first.
#include <string_view>

#include "platform/console.h"
#include "platform/dos/dos_services.h"
#include "platform/error_stop.h"
#include "platform/pc/browser_machine.h"
#include "platform/pc/pc_machine.h"
#include "platform/shell/program_start.h"
#include "player/game.h"
#include "viewer/textui/message_box.h"
#include "viewer/viewer.h"

namespace {

// vistal's main, run in the module: a machine as a fresh start finds it,
// the viewer on it, the page's own screen back.
int runViewerInModule(std::string_view tail) {
  platform::restartHostMachine();
  textui::setPlainTextBoxes(false);
  int status = viewer::runViewer(platform::hostMachine(), tail, dos::dosVersion());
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
