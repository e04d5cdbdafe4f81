// vorn20, the editor: the author builds a world by typed commands and saves
// it as a game file.
#include "editor/command_shell.h"
#include "platform/console.h"
#include "platform/error_stop.h"

int main() {
  platform::setProgramName("vorn20");
  platform::consoleInit();
  editor::runEditor();
}
