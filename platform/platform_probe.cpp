// A small program on the platform layer for its own tests: it reads keys,
// ends by the error stop or hands the keyboard to a child, so the tests can
// watch exit statuses, standard error and terminal modes from outside.
//
//   platform_probe keys [N]      prints each key code, one a line (N keys, or until input ends)
//   platform_probe raw N         prints N raw key bytes
//   platform_probe status S      sets the end-of-input status to S, then reads keys
//   platform_probe error TEXT    prints "antes" without a line end, then stops with TEXT
//   platform_probe keyerror TEXT one key, then stops with TEXT
//   platform_probe hook          registers an exit hook, prints "fin", returns from main
//   platform_probe handoff       one key, then a child "keys 2", then one more key
//   platform_probe colours       sets colours, then reads keys
//   platform_probe clear         clears the screen, then reads keys
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/error_stop.h"
#include "platform/keyboard.h"

extern char** environ;

namespace {

void printKeys(const char* who, int count) {
  for (int i = 0; count < 0 || i < count; ++i) {
    int key = platform::readKey();
    platform::putLine(std::string(who) + " " + std::to_string(key));
  }
}

void hook() { platform::putLine("gancho"); }

int runChild(const char* self) {
  std::vector<std::string> args = {self, "keys", "2", "hijo"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  platform::releaseTerminal();
  pid_t pid = 0;
  int status = 0;
  if (posix_spawn(&pid, self, nullptr, nullptr, argv.data(), environ) == 0)
    waitpid(pid, &status, 0);
  platform::reclaimTerminal();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  platform::setProgramName("platform_probe");
  platform::consoleInit();
  std::string mode = argc > 1 ? argv[1] : "keys";
  int count = argc > 2 ? std::atoi(argv[2]) : -1;
  if (mode == "keys") {
    printKeys(argc > 3 ? argv[3] : "tecla", count);
  } else if (mode == "raw") {
    for (int i = 0; i < count; ++i) platform::putLine(std::to_string(platform::readRawKeyByte()));
  } else if (mode == "status") {
    platform::setEndOfInputStatus(count);
    printKeys("tecla", -1);
  } else if (mode == "error") {
    platform::putText("antes");
    platform::errorStop(argc > 2 ? argv[2] : "");
  } else if (mode == "keyerror") {
    platform::readKey();
    platform::errorStop(argc > 2 ? argv[2] : "");
  } else if (mode == "hook") {
    platform::atProgramExit(hook);
    platform::putLine("fin");
  } else if (mode == "handoff") {
    printKeys("padre", 1);
    runChild(argv[0]);
    printKeys("padre", 1);
  } else if (mode == "clear") {
    platform::putText("x");
    platform::clearScreen();
    printKeys("tecla", count);
  } else if (mode == "colours") {
    platform::setColours(7, 0);
    printKeys("tecla", -1);
  }
  return 0;
}
