#include "editor/inspect_commands.h"

#include <string>

#include "database/text_rules.h"
#include "editor/editor_state.h"
#include "lineinput/line_input.h"
#include "editor/messages.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/shell/command_interpreter.h"
#include "platform/text_fill.h"

namespace editor {

namespace {

// Runs the viewer on one picture and waits until it has ended.
void runViewer(std::string_view picture) {
  // The name goes to the viewer as it stands: nothing in game data can
  // become a redirection or a second command.
  platform::consoleFlush();
  platform::runProgramWithTail(msg::kViewerProgram, picture);
}

// Prints a text field, or `missing` when it is empty.
void putFieldOr(const std::string& text, std::string_view missing) {
  platform::putLine(text.empty() ? missing : std::string_view(text));
}

// Prints heading with the number in running form, then an empty line.
void putEntryHeading(std::string_view heading, db::Number n) {
  platform::putLine(platform::fillText(heading, {db::numberText(n)}));
  platform::newLine();
}

}  // namespace

void advanceToNextZone() {
  int c = platform::outputColumn();
  int next = c + kPrintZone - c % kPrintZone;
  if (next + kPrintZone >= kScreenWidth) {
    platform::newLine();
    return;
  }
  platform::putText(std::string(next - c, ' '));
}

void showLocationInfo() {
  if (!locationsDefined()) {
    platform::putLine(msg::kNoLocations);
    return;
  }
  platform::putLine(platform::fillText(msg::kLocationCount, {db::numberText(world.locationCount)}));
  db::Number n = lineinput::askNumber(msg::kAskLocationInfo);
  if (!(n >= 1 && n <= world.locationCount)) {
    platform::putLine(msg::kNoSuchLocation);
    return;
  }
  db::Location& location = db::locationEntry(world, n);
  // The number as typed: 1.4 shows location 1 under "LOCALIDAD  1.4 :".
  putEntryHeading(msg::kLocationHeading, n);
  platform::putLine(msg::kDescriptionHeading);
  putFieldOr(location.description, msg::kNoDescription);
  platform::newLine();
  platform::putLine(msg::kExitsHeading);
  putFieldOr(location.normalExits, msg::kNoNormalExits);
  putFieldOr(location.alternativeExits, msg::kNoAlternativeExits);
  if (location.picture == db::kNoPicture) {
    platform::putLine(msg::kNoPicture);
    return;
  }
  platform::putLine(msg::kPressKeyForPicture);
  platform::consoleFlush();
  platform::waitKey();
  runViewer(location.picture);
}

void showObjectInfo() {
  if (!objectsDefined()) {
    platform::putLine(msg::kNoObjects);
    return;
  }
  platform::putLine(platform::fillText(
      msg::kObjectCount, {db::numberText(world.objectCount), db::numberText(world.carryLimit)}));
  db::Number n = lineinput::askNumber(msg::kAskObjectInfo);
  if (!(n >= 1 && n <= world.objectCount)) {
    platform::putLine(msg::kNoSuchObject);
    return;
  }
  db::Object& object = db::objectEntry(world, n);
  putEntryHeading(msg::kObjectHeading, n);
  platform::putLine(msg::kDescriptionHeading);
  putFieldOr(object.name, msg::kNoName);
  platform::newLine();
  platform::putLine(msg::kStartPlaceHeading);
  // A place of exactly "0" can only come from a file written elsewhere;
  // the note does not end the display.
  if (object.place == "0") platform::putLine(msg::kPlaceZero);
  db::Number at = db::textToNumber(object.place);
  if (at < 0 || at > world.locationCount) {
    platform::putLine(platform::fillText(msg::kOutOfSight, {object.place}));
  } else {
    platform::putLine(object.place);
  }
}

void associatePicture() {
  if (!locationsDefined()) {
    platform::putLine(msg::kNoLocations);
    return;
  }
  int l = currentLocationNumber();
  if (l == 0) {
    platform::putLine(msg::kNoCurrentLocation);
    return;
  }
  std::string name = lineinput::askText(msg::kAskPictureFile);
  runViewer(name);
  platform::putText(msg::kPictureAssociated);
  advanceToNextZone();
  // `here` as it is held (1.4 after "act loc" 1.4); it selects location l.
  platform::putText(db::numberText(state.here));
  platform::newLine();
  world.locations[l].picture = std::move(name);
}

void showVersion() {
  platform::putLine(msg::kVersionLine1);
  platform::putLine(msg::kVersionLine2);
}

}  // namespace editor
