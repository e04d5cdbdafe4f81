// The picture viewer's main sequence, showPicture and its error exit (see
// viewer.h).
#include "viewer/viewer.h"

#include <algorithm>
#include <cstring>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/pc/bios_data_area.h"
#include "viewer/command_tail.h"
#include "viewer/display/display_layer.h"
#include "viewer/textui/colours.h"
#include "viewer/textui/disk_errors.h"
#include "viewer/textui/events.h"
#include "viewer/textui/message_box.h"
#include "viewer/textui/mouse.h"
#include "viewer/textui/text_screen.h"

namespace viewer {

namespace {

// Takes one picture from the DOS command tail to the screen and gives the text screen back.
// runViewer resets the shared `state`, ties the display layer and text screen to the machine,
// saves screen and cursor, then leaves the rest to showPicture. There choosePictureType must run
// before drawChosenPicture, which relies on the display type the first leaves in `state`;
// pictureOutcomeOn runs the same pair on bytes in memory. A failure travels as a ShowStep, which
// stepMessage turns into a box for errorExit to show.
constexpr int kDos2 = 0x0200;
constexpr int kExitShown = 0;
constexpr int kExitError = 1;

// viewerState returns a reference to this object, so what a caller reads through it changes with
// the next runViewer or pictureOutcomeOn.
ViewerState state;

bool isHercules(int adapter) {
  return adapter == display::kAdapterHercules || adapter == display::kAdapterHerculesPlus ||
         adapter == display::kAdapterHerculesInColor;
}

bool monochromeEquipment(platform::PcMachine& pc) {
  namespace bda = platform::bda;
  // Monochrome is the value with both video bits set, so the masked field is compared whole; a
  // test for nonzero would also accept the colour modes.
  return (pc.readByte(bda::address(bda::kEquipment)) & bda::kEquipmentVideoMask) ==
         bda::kEquipmentMonochrome;
}

// Has to run before cursorOff, or the saved shape would be the hidden one. The BIOS position and
// the controller's offset are kept separately because one can be moved without the other.
void saveCursor() {
  textui::readCursorPosition(&state.savedColumn, &state.savedRow);
  state.savedHardwareCursor = textui::readHardwareCursor();
  state.savedShape = textui::cursorShape();
}

void restoreCursor() {
  textui::setCursorShape(state.savedShape >> 8, state.savedShape & 0xFF);
  textui::writeHardwareCursor(state.savedHardwareCursor);
  textui::setCursorPosition(state.savedColumn, state.savedRow);
}

void restoreScreen() {
  textui::restoreScreenRows(state.savedScreen, 0, state.savedRows);
  textui::presentScreen();
}

void printBanner() {
  platform::putText(messages::kBanner);
  platform::consoleFlush();
}

// Shows one message in the viewer's error box, the pointer visible, until
// it is dismissed.
void showErrorBox(const messages::Message& message) {
  textui::MessageBox box;
  box.centreColumn = 40;
  box.topRow = 12;
  box.flags = textui::kBoxCentreLines;
  box.title = messages::kErrorTitle;
  // Unused line slots in a message are null and are skipped, so a shorter message gives a lower
  // box.
  for (const char* line : message.lines)
    if (line) box.lines.push_back(line);
  box.buttons = {messages::kOkButton};
  textui::showPointer();
  textui::messageBox(box);
  textui::hidePointer();
}

// The error exit: text mode, the user's screen and cursor back, the box,
// the banner; exit code 1.
int errorExit(const messages::Message& message) {
  platform::setEndOfInputStatus(kExitError);
  // Text mode has to come first, because the saved rows are text cells. The box follows the
  // restore so that it stands over the user's own screen.
  display::setDisplayMode(0);
  restoreScreen();
  restoreCursor();
  showErrorBox(message);
  // The cursor is put back a second time because the box has run since the first. Under a parent
  // block neither this nor the banner happens.
  if (!state.hasParentBlock) {
    restoreCursor();
    printBanner();
  }
  textui::restoreDiskErrorVector();
  return kExitError;
}

int chooseColourScheme(platform::PcMachine& pc, uint16_t colourWord) {
  // The parent's word counts from the black-and-white scheme on colour equipment: word 0 gives
  // scheme 1 and word 1 gives 2. Clamping keeps a larger word within the schemes there are.
  if (state.hasParentBlock)
    return std::clamp(colourWord + (monochromeEquipment(pc) ? 0 : 1), 0,
                      textui::kColourSchemes - 1);
  if (monochromeEquipment(pc)) return 0;
  platform::Registers r;
  // Function 0Fh returns the current video mode in AL; mode 2 is 80-column text without colour.
  r.ax = 0x0F00;
  pc.videoBios(r);
  return platform::lowByte(r.ax) == 2 ? 1 : 2;
}

// Waits for a key (read and thrown away) or a mouse button.
void waitForKeyOrButton() {
  int key = 0;
  while (textui::pollEvent(&key) == textui::kEventNone) {
  }
}

// The box a failed step ends with.
const messages::Message& stepMessage(ShowStep step) {
  switch (step) {
    case ShowStep::kAdapter:
      return messages::kMsgAdapter;
    case ShowStep::kNoFile:
      return messages::kMsgNoFile;
    case ShowStep::kNotPcx:
      return messages::kMsgNotPcx;
    case ShowStep::kMonitor:
      return messages::kMsgMonitor;
    case ShowStep::kHardware:
      return messages::kMsgHardware;
    // kPalette and kDraw share this message. kShown would land here too, so showPicture tests for
    // it before asking.
    default:
      return messages::kMsgShow;
  }
}

// Steps 1 to 4 of showing a picture: the adapters, the display type the
// picture needs and whether the chosen adapter can show it. `bytes` is
// the file's contents already read, or nullptr to read it by name.
PictureOutcome choosePictureType(const std::string* bytes) {
  if (display::detectAdapters(state.adapters) != display::kOk) return {ShowStep::kAdapter, 0};
  // The higher adapter code wins and a tie keeps the primary. Hercules codes rank above VGA, so a
  // Hercules card beside a VGA is the one tested.
  state.useSecondary = state.adapters[2] > state.adapters[0];
  int adapter = state.useSecondary ? state.adapters[2] : state.adapters[0];

  state.displayType =
      bytes ? display::classifyPicture(*bytes) : display::classifyFile(state.pictureName);
  if (state.displayType < 0) {
    // A disk error during the check counts as a file that is there.
    bool exists = bytes != nullptr || textui::fileExists(state.pictureName) != 0;
    return {exists ? ShowStep::kNotPcx : ShowStep::kNoFile, state.displayType};
  }
  // canShowOn reads state.adapters and may configure a Hercules card, so it has to follow
  // detection and comes last, once the type is known.
  if (!canShowOn(state.displayType, adapter)) return {ShowStep::kMonitor, 0};
  return {ShowStep::kShown, 0};
}

// Steps 6 to 9: the type's graphics mode, its palette, the drawing.
PictureOutcome drawChosenPicture(const std::string* bytes) {
  // The type must be selected before mode 1 is set, since that call enters graphics for the
  // selected type. The first failure skips what follows and its status is returned.
  int16_t status = display::selectDisplayType(state.displayType);
  if (status == display::kOk) status = display::setDisplayMode(1);
  if (status != display::kOk) return {ShowStep::kHardware, status};
  status = bytes ? display::readPicturePalette(state.palette, *bytes, state.displayType)
                 : display::readFilePalette(state.palette, state.pictureName, state.displayType);
  if (status == display::kOk &&
      display::displayType(state.displayType)->palette != display::PaletteKind::kNone)
    status = display::applyPalette(state.palette);
  if (status != display::kOk) return {ShowStep::kPalette, status};
  status =
      bytes ? display::drawPicture(*bytes, 0, 0, 0) : display::drawFile(state.pictureName, 0, 0, 0);
  if (status != display::kOk) return {ShowStep::kDraw, status};
  return {ShowStep::kShown, 0};
}

// Shows the picture: 0 when it was shown and the text screen is back, else
// the exit code after the error exit.
int showPicture() {
  PictureOutcome chosen = choosePictureType(nullptr);
  if (chosen.step != ShowStep::kShown) return errorExit(stepMessage(chosen.step));
  // Classifying runs in text mode under the plain prompt. From here on file reads can meet
  // graphics, so the handler that switches modes is installed before the first mode change.
  textui::setDiskErrorHandler(graphicsDiskErrorPrompt);
  PictureOutcome drawn = drawChosenPicture(nullptr);
  if (drawn.step != ShowStep::kShown) return errorExit(stepMessage(drawn.step));

  // Input that ends while the picture is up counts as a picture shown, so the status is 0 just for
  // this wait and 1 again afterwards.
  platform::setEndOfInputStatus(kExitShown);
  waitForKeyOrButton();
  platform::setEndOfInputStatus(kExitError);

  int16_t back = display::setDisplayMode(0);
  textui::setDiskErrorHandler(textui::diskErrorPrompt);
  // Without a text mode there is no screen for a box or banner, so the run ends with the exit code
  // alone, once the vector is back.
  if (back != display::kOk) {
    textui::restoreDiskErrorVector();
    return kExitError;
  }
  return kExitShown;
}

}  // namespace

const ViewerState& viewerState() { return state; }

PictureOutcome pictureOutcomeOn(platform::PcMachine& pc, const std::string& bytes) {
  // A fresh state keeps the adapters and display type of an earlier run out of this judgement.
  state = ViewerState{};
  display::useMachine(&pc);
  PictureOutcome outcome = choosePictureType(&bytes);
  if (outcome.step == ShowStep::kShown) outcome = drawChosenPicture(&bytes);
  display::setDisplayMode(0);
  display::useMachine(nullptr);
  return outcome;
}

const messages::Message& pictureOutcomeMessage(ShowStep step) { return stepMessage(step); }

bool canShowOn(int displayType, int adapter) {
  // Hercules cards are handled first, because their codes would otherwise pass the "at least CGA"
  // and "at least EGA" comparisons below.
  if (isHercules(adapter)) {
    if (displayType != display::kHerculesType) return false;
    int config = state.adapters[2] == display::kAdapterNone ? 3 : 1;
    if (display::setHerculesConfig(config) == display::kOk) return true;
    // The false that follows makes showPicture end with the monitor box, so the user sees two
    // boxes in a row.
    showErrorBox(messages::kMsgHercules);
    return false;
  }
  if (displayType == 0 || displayType == 1) return adapter >= display::kAdapterCga;
  if (displayType >= 2 && displayType <= 5) return adapter >= display::kAdapterEga;
  if (displayType == display::kHerculesType) return false;
  // Type 10 passes here on any VGA; whether the chip can really set that mode comes out later, in
  // drawChosenPicture.
  return adapter == display::kAdapterVga;
}

int graphicsDiskErrorPrompt(uint16_t driveAndFlags, uint16_t errorCode, const char* deviceName) {
  display::setDisplayMode(0);
  int answer = textui::diskErrorPrompt(driveAndFlags, errorCode, deviceName);
  display::setDisplayMode(1);
  return answer;
}

int runViewer(platform::PcMachine& pc, std::string_view commandTail, int dosVersion) {
  if (dosVersion < kDos2) {
    platform::putText(messages::kDos1);
    platform::consoleFlush();
    return kExitError;
  }
  state = ViewerState{};
  platform::setEndOfInputStatus(kExitError);
  display::useMachine(&pc);
  textui::initTextScreen(pc);
  saveCursor();
  textui::cursorOff();
  // savedScreen holds 50 rows of 160 bytes, so a higher count would write past its end.
  state.savedRows = std::min(textui::screenRows(), 50);
  textui::saveScreenRows(state.savedScreen, 0, state.savedRows);

  CommandLine line = parseCommandTail(commandTail);
  state.pictureName = line.pictureName;
  // Must be set before chooseColourScheme, which reads it from `state`.
  state.hasParentBlock = line.hasParentBlock;
  state.colourScheme = chooseColourScheme(pc, line.colourWord);
  textui::loadColourScheme(state.colourScheme);
  textui::setDiskErrorHandler(textui::diskErrorPrompt);
  if (state.hasParentBlock) {
    textui::MouseState mouse;
    mouse.present = line.mousePresent;
    mouse.swapped = line.swappedButtons;
    mouse.showCounter = line.showCounter;
    textui::setMouseState(mouse);
  } else {
    textui::resetMouse();
  }

  int result = showPicture();
  // errorExit has already put back the screen, cursor and disk-error vector, or the return to text
  // failed; either way nothing is left to do here.
  if (result != kExitShown) return result;

  restoreScreen();
  if (!state.hasParentBlock) {
    restoreCursor();
    printBanner();
  }
  textui::restoreDiskErrorVector();
  return kExitShown;
}

}  // namespace viewer
