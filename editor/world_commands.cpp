#include "editor/world_commands.h"

#include <algorithm>
#include <utility>

#include "database/text_rules.h"
#include "editor/editor_state.h"
#include "lineinput/line_input.h"
#include "editor/messages.h"
#include "platform/console.h"
#include "platform/text_fill.h"

namespace editor {

db::Number askNumberInRange(std::string_view prompt, db::Number low, db::Number high) {
  for (;;) {
    db::Number n = lineinput::askNumber(prompt);
    // Written so that a value that is not a number fails too.
    if (n >= low && n <= high) return n;
  }
}

namespace {

// The count a table gets for a count typed in range: rounded half to even.
int tableCount(db::Number typed) { return static_cast<int>(db::roundHalfEven(typed)); }

// Gives the location table `count` entries, keeping the fields of those that
// already exist.
void resizeLocations(int count) {
  std::vector<db::Location> old = std::move(world.locations);
  db::makeLocationTable(world, count);
  std::size_t kept = std::min(old.size(), world.locations.size());
  for (std::size_t i = 1; i < kept; ++i) world.locations[i] = std::move(old[i]);
  world.locationCount = static_cast<db::Number>(count);
}

void resizeObjects(int count) {
  std::vector<db::Object> old = std::move(world.objects);
  db::makeObjectTable(world, count);
  std::size_t kept = std::min(old.size(), world.objects.size());
  for (std::size_t i = 1; i < kept; ++i) world.objects[i] = std::move(old[i]);
  world.objectCount = static_cast<db::Number>(count);
}

// The location the text commands work on, after the refusals they share;
// 0 when the command is refused (the reason has been printed).
int locationToEdit() {
  if (!locationsDefined()) {
    platform::putLine(msg::kNoLocations);
    return 0;
  }
  int l = currentLocationNumber();
  if (l == 0) platform::putLine(msg::kNoCurrentLocation);
  return l;
}

}  // namespace

void defineLocations() {
  db::Number n;
  for (;;) {
    n = lineinput::askNumber(msg::kAskLocationCount);
    if (!(n >= 1)) continue;  // refused silently, like every range test
    // No bound of its own, but memory has one: say why the answer is refused.
    if (n < kMaxLocations + 0.5f) break;
    platform::putLine(platform::fillText(msg::kTooManyLocations, {kMaxLocations}));
  }
  resizeLocations(tableCount(n));
  state.here = 1;
  platform::putLine(msg::kHereIsOne);
}

void defineObjects() {
  db::Number n = askNumberInRange(msg::kAskObjectCount, 1, kMaxObjects);
  // The limit is tested against the count just typed, as typed.
  db::Number m = askNumberInRange(msg::kAskCarryLimit, 1, n);
  resizeObjects(tableCount(n));
  world.carryLimit = m;
  state.currentObject = 1;
  platform::putLine(msg::kCurrentObjectIsOne);
}

void enterLocationText() {
  int l = locationToEdit();
  if (l == 0) return;
  world.locations[l].description = lineinput::askLine(msg::kAskDescription);
}

void enterObjectText() {
  if (!objectsDefined()) {
    platform::putLine(msg::kNoObjects);
    return;
  }
  int o = currentObjectNumber();
  if (o == 0) {
    platform::putLine(msg::kNoCurrentObject);
    return;
  }
  world.objects[o].name = lineinput::askText(msg::kAskDescription);
  db::Number place = lineinput::askNumber(msg::kAskStartPlace);
  world.objects[o].place = db::placeText(place);
}

void clearValues() {
  for (int v = 1; v <= db::kValues; ++v) state.value[v] = 0;
}

void enterExits() {
  int l = locationToEdit();
  if (l == 0) return;
  std::string normal = lineinput::askText(msg::kAskNormalExits);
  std::string alternative = lineinput::askText(msg::kAskAlternativeExits);
  world.locations[l].normalExits = std::move(normal);
  world.locations[l].alternativeExits = std::move(alternative);
}

void defineMessage() {
  db::Number n = askNumberInRange(msg::kAskMessageToDefine, 1, db::kMessages);
  std::string text = lineinput::askText(msg::kAskMessageText);
  db::messageEntry(world, n) = std::move(text);
}

void showMessage() {
  db::Number n = askNumberInRange(msg::kAskMessageToShow, 1, db::kMessages);
  const std::string& text = db::messageEntry(world, n);
  platform::putLine(text.empty() ? msg::kFreeMessage : std::string_view(text));
}

void chooseLocation() {
  if (!locationsDefined()) {
    platform::putLine(msg::kNoLocations);
    return;
  }
  state.here = askNumberInRange(msg::kAskNewHere, 1, world.locationCount);
}

void chooseObject() {
  if (!objectsDefined()) {
    platform::putLine(msg::kNoObjects);
    return;
  }
  state.currentObject = askNumberInRange(msg::kAskNewObject, 1, world.objectCount);
}

}  // namespace editor
