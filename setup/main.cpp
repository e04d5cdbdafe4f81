// vornsetup: installs the kit from the distribution disk into c:vorn20.
#include "platform/console.h"
#include "platform/error_stop.h"
#include "setup/installer.h"

int main() {
  platform::setProgramName("vornsetup");
  platform::consoleInit();
  setup::runInstaller();
  platform::programExit(0);
}
