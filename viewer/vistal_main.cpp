// vistal: the picture viewer program on the host's virtual PC.
#include <string>

#include "platform/console.h"
#include "platform/dos/dos_services.h"
#include "platform/error_stop.h"
#include "platform/pc/pc_machine.h"
#include "viewer/command_tail.h"
#include "viewer/textui/message_box.h"
#include "viewer/viewer.h"

int main(int argc, char** argv) {
  platform::setProgramName("vistal");
  platform::consoleInit();
  std::string tail = viewer::commandTailFromArguments(argc, argv);
  platform::PcMachine& pc = platform::hostMachine();
  // Without a display (a pipe, a file, a dumb terminal) boxes are also
  // written as text, so that they can be read there.
  textui::setPlainTextBoxes(!platform::consoleIsDisplay());
  int status = viewer::runViewer(pc, tail, dos::dosVersion());
  platform::programExit(status);
}
