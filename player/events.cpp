/*
 * Passes the player's output, waits and pictures to the platform and tells the installed front end
 * about them. A single FrontEnd copy holds the handlers, and a null one is skipped. Output is
 * reported after it is written, a wait before it begins.
 */
#include "player/events.h"

#include "platform/console.h"
#include "platform/error_stop.h"
#include "platform/keyboard.h"
#include "platform/shell/command_interpreter.h"
#include "player/messages.h"
#include "player/screen.h"

namespace player {

namespace {

FrontEnd current{};
bool exitHookSet = false;

void tellProgramEnded() {
  if (current.programEnded) current.programEnded();
}

}  // namespace

// May be called again to change the handlers. The exit hook is registered only once, or the end
// would be reported twice, and it reads current when it runs, so the latest front end is told.
void setFrontEnd(const FrontEnd& frontEnd) {
  current = frontEnd;
  if (!exitHookSet) {
    exitHookSet = true;
    platform::atProgramExit(tellProgramEnded);
  }
}

const FrontEnd& frontEnd() { return current; }

void reportProgramEnded() { tellProgramEnded(); }

void writeText(std::string_view cp850) {
  platform::putText(cp850);
  if (current.textWritten) current.textWritten(cp850);
}

void writeLine(std::string_view cp850) {
  platform::putLine(cp850);
  if (current.textWritten) {
    current.textWritten(cp850);
    current.textWritten("\n");
  }
}

void writeNewLine() {
  platform::newLine();
  if (current.textWritten) current.textWritten("\n");
}

void clearTheScreen() {
  platform::clearScreen();
  if (current.screenCleared) current.screenCleared();
}

void waitForKey(Wait what) {
  if (current.keyWanted) current.keyWanted(what);
  platform::waitKey();
}

std::string askLine(Wait what, std::string_view prompt, lineinput::LineHistory* history,
                    std::span<const int> actionKeys, int* pressed) {
  writeText(prompt);
  if (current.lineWanted) current.lineWanted(what, prompt);
  int key = 0;
  std::string line = lineinput::readLine("", history, actionKeys, &key);
  if (pressed) *pressed = key;
  if (current.lineRead && !platform::inputEnded()) current.lineRead(what, line, key);
  return line;
}

// The viewer starts when there is no pictureShown handler or it returns false; pictureGone follows
// in both cases.
void showPicture(std::string_view name) {
  bool shown = current.pictureShown && current.pictureShown(name);
  if (!shown) platform::runProgramWithTail(messages::kViewerProgram, name);
  if (current.pictureGone) current.pictureGone();
}

}  // namespace player
