// vorn, the author's command-line tool.
#include "platform/console.h"
#include "platform/error_stop.h"
#include "vorn/vorn.h"

int main(int argc, char** argv) {
  platform::setProgramName("vorn");
  platform::consoleInitOutputOnly();
  int status = vorn::runVorn(argc, argv);
  // The status leaves through programExit; running off the end of main would return 0.
  platform::programExit(status);
}
