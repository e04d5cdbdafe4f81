// Runs each of its arguments as one command line through the kit's
// interpreter, between "[" and "]" on the console, so tests can see where
// the interpreter's and the children's output lands.
#include "platform/console.h"
#include "platform/shell/command_interpreter.h"

int main(int argc, char** argv) {
  platform::consoleInit();
  for (int i = 1; i < argc; ++i) {
    platform::putText("[");
    platform::runCommandLine(argv[i]);
    platform::putLine("]");
  }
  platform::consoleFlush();
  return 0;
}
