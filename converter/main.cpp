// vorncnv: converts a 1.x game file into a 2.0 game file.
#include "converter/converter.h"
#include "platform/console.h"
#include "platform/error_stop.h"

int main() {
  platform::setProgramName("vorncnv");
  platform::consoleInit();
  cnv::runConverter();
  platform::programExit(0);
}
