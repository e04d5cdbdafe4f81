// The player in the page: vorn22's own code linked with the browser host,
// and the viewer's own code in the same module where the player starts
// "vistal", since a page has no processes. The page fills the in-memory
// file system with the game, its title file and its pictures first. The
// player's events reach the page through the browser host, so the page
// knows what each wait is for without reading the screen.
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/dos/dos_services.h"
#include "platform/error_stop.h"
#include "platform/page_events.h"
#include "platform/pc/browser_machine.h"
#include "platform/pc/pc_machine.h"
#include "platform/shell/program_start.h"
#include "player/events.h"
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

// The page's name for each of the player's waits (web/page/host.js).
struct WaitName {
  player::Wait wait;
  const char* name;
};

constexpr WaitName kWaitNames[] = {
    {player::Wait::kBannerKey, "bannerKey"},
    {player::Wait::kGameName, "gameName"},
    {player::Wait::kOrder, "order"},
    {player::Wait::kSaveName, "saveName"},
    {player::Wait::kRestoreName, "restoreName"},
    {player::Wait::kMessageKey, "messageKey"},
};

const char* waitName(player::Wait wait) {
  for (const WaitName& w : kWaitNames)
    if (w.wait == wait) return w.name;
  return "";
}

void lineWanted(player::Wait what, std::string_view) { platform::page::lineWanted(waitName(what)); }

void keyWanted(player::Wait what) { platform::page::keyWanted(waitName(what)); }

// The viewer in the module shows the picture; the page only hears its name.
bool pictureShown(std::string_view name) {
  platform::page::pictureShown(platform::toHostText(name));
  return false;
}

constexpr player::FrontEnd kPageFrontEnd = {
    .textWritten = nullptr,  // the page reads the text from its terminal's bytes
    .lineWanted = lineWanted,
    .keyWanted = keyWanted,
    .pictureShown = pictureShown,
    .pictureGone = platform::page::pictureGone,
    // The page sees a clear screen in its terminal's bytes, and the
    // program's end (an error stop's too) from the host's end.
    .screenCleared = nullptr,
    .kept = nullptr,
    .programEnded = nullptr,
};

}  // namespace

int main() {
  platform::setProgramName("vorn22");
  platform::consoleInit();
  platform::shell::setModulePrograms(kModulePrograms, 1);
  player::setFrontEnd(kPageFrontEnd);
  player::runPlayer();
}
