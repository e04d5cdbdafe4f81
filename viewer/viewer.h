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

// How showing a picture went: shown, or the step of the viewer's main
// sequence that failed (each ends with its own box).
enum class ShowStep { kShown, kAdapter, kNoFile, kNotPcx, kMonitor, kHardware, kPalette, kDraw };

// The step reached and the display layer's status there (the negative
// classification for kNotPcx, the drawing's status for kDraw).
struct PictureOutcome {
  ShowStep step = ShowStep::kShown;
  int16_t status = 0;
};

// What the viewer comes to for a picture file whose contents are `bytes`,
// on `pc`: the same steps as a run of the viewer, from adapter detection
// to drawing the whole picture, without the disk-error prompt, the wait or
// the box. Tools that judge a picture before a player meets it use this,
// so they accept exactly what the viewer shows. On a machine whose only
// adapter is a Hercules card a failed configuration would show its box.
// Leaves the display layer on the host's machine.
PictureOutcome pictureOutcomeOn(platform::PcMachine& pc, const std::string& bytes);

// The box a failed step ends with (kMsgShow for the palette and drawing).
const messages::Message& pictureOutcomeMessage(ShowStep step);

// Whether the chosen adapter can show the display type; a Hercules card
// is configured for type 9 (both pages when it is alone, page 0 beside
// another adapter), and a failed configuration shows msgHercules.
bool canShowOn(int displayType, int adapter);

// The disk-error handler while a picture is shown: back to text mode for
// the prompt, graphics again after it (the screen is cleared).
int graphicsDiskErrorPrompt(uint16_t driveAndFlags, uint16_t errorCode, const char* deviceName);

}  // namespace viewer
