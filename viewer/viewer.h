// The picture viewer vistal: shows one PCX picture in the display type its
// header calls for when the adapter in use can show it, waits for a key or
// a mouse button, and gives the text screen back; every failure is told in
// a message box. The whole program runs against the PC it is handed (the
// host's virtual PC, or a fake machine in tests).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pc/pc_machine.h"
#include "viewer/messages.h"

namespace viewer {

// The viewer's state for one run.
struct ViewerState {
  std::string pictureName;
  bool hasParentBlock = false;
  int colourScheme = 2;      // 0 monochrome, 1 black-and-white, 2 colour
  uint8_t adapters[4] = {};  // primary adapter, monitor, secondary adapter, monitor
  bool useSecondary = false;
  int16_t displayType = -1;
  uint8_t palette[768] = {};
  uint8_t savedScreen[50 * 160] = {};
  int savedRows = 0;
  int savedColumn = 0, savedRow = 0;
  uint16_t savedHardwareCursor = 0;
  uint16_t savedShape = 0;
};
const ViewerState& viewerState();

// Runs the viewer on `pc` with the DOS command tail (at most 127 bytes) and
// the DOS version (major * 256 + minor): the exit code, 0 after a picture
// was shown and dismissed, 1 after an error box (or a failed return to
// text mode, or DOS 1.x).
int runViewer(platform::PcMachine& pc, std::string_view commandTail, int dosVersion);

// Whether the chosen adapter can show the display type; a Hercules card
// is configured for type 9 (both pages when it is alone, page 0 beside
// another adapter), and a failed configuration shows msgHercules.
bool canShowOn(int displayType, int adapter);

// The disk-error handler while a picture is shown: back to text mode for
// the prompt, graphics again after it (the screen is cleared).
int graphicsDiskErrorPrompt(uint16_t driveAndFlags, uint16_t errorCode, const char* deviceName);

}  // namespace viewer
