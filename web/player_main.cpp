// The player in the page: vorn22's own code linked with the browser host,
// and the viewer's own code in the same module where the player starts
// "vistal", since a page has no processes. The page fills the in-memory
// file system with the game, its title file and its pictures first. The
// player's events reach the page through the browser host, so the page
// knows what each wait is for without reading the screen, and keeps the
// game in progress: at every order it is handed the game as a save file's
// text (for the browser's storage), and it is told of the name questions
// and of what a save, a restore or an undo came to.
#include <sys/stat.h>

#include <fstream>
#include <iterator>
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
#include "player/messages.h"
#include "player/saved_games.h"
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

// The page's name for what a save, restore or undo came to.
struct KeptName {
  player::Kept kept;
  const char* name;
};

constexpr KeptName kKeptNames[] = {
    {player::Kept::kSaved, "saved"},     {player::Kept::kRestored, "restored"},
    {player::Kept::kUndone, "undone"},   {player::Kept::kNothingToUndo, "nothingToUndo"},
    {player::Kept::kRefused, "refused"},
};

// Save names are plain ASCII, and so is a save file's text.
void lineWanted(player::Wait what, std::string_view) {
  std::string detail;
  if (what == player::Wait::kOrder) detail = player::savedGameText();
  if (what == player::Wait::kSaveName || what == player::Wait::kRestoreName)
    detail = player::defaultSaveName() + player::messages::kSaveFileExtension;
  platform::page::lineWanted(waitName(what), detail);
}

void keyWanted(player::Wait what) { platform::page::keyWanted(waitName(what)); }

// The viewer in the module shows the picture; the page only hears its name.
bool pictureShown(std::string_view name) {
  platform::page::pictureShown(platform::toHostText(name));
  return false;
}

void kept(player::Kept what, std::string_view) {
  for (const KeptName& k : kKeptNames)
    if (k.kept == what) platform::page::kept(k.name);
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
    .kept = kept,
    .programEnded = nullptr,
};

}  // namespace

// The digest the player gives the game file at `path` (the page keeps a
// game under it); empty when the file cannot be read. Called by the page
// before the program starts (exported by web/CMakeLists.txt).
extern "C" const char* vornGameDigest(const char* path) {
  static std::string digest;
  std::ifstream file(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  digest = file ? player::gameDigest(bytes) : std::string();
  return digest.c_str();
}

int main() {
  // The file mask a shell gives a program: emscripten's starts at 0777,
  // which left every file the player wrote (a saved game) unreadable.
  umask(022);
  platform::setProgramName("vorn22");
  platform::consoleInit();
  platform::shell::setModulePrograms(kModulePrograms, 1);
  player::setFrontEnd(kPageFrontEnd);
  player::runPlayer();
}
