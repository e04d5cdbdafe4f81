#include "editor/save_load.h"

#include <string>
#include <utility>

#include "database/game_file.h"
#include "editor/editor_state.h"
#include "editor/line_input.h"
#include "editor/messages.h"
#include "platform/console.h"

namespace editor {

namespace {

void reportFailure(std::string_view opening, const std::string& name,
                   const std::string& reason, std::string_view ending) {
  std::string line(opening);
  line += name;
  line += msg::kReasonSeparator;
  line += reason;
  line += ending;
  platform::putLine(line);
}

}  // namespace

void runSaveDialog() {
  std::string name = lineinput::askText(msg::kAskSaveName);
  db::FileResult result = db::saveWorld(name, world);
  if (!result.ok)
    reportFailure(msg::kSaveFailed, name, result.reason, msg::kSaveFailedEnd);
}

void runLoadDialog() {
  std::string name = lineinput::askText(msg::kAskLoadName);
  // Read into a world of its own: nothing of the held world survives a
  // successful load (not even action slots above the loaded nextCommandSlot),
  // and nothing of it is lost by a failed one.
  db::World loaded;
  db::FileResult result = db::loadWorld(name, loaded, db::LoadMode::kEditor);
  if (!result.ok) {
    reportFailure(msg::kLoadFailed, name, result.reason, msg::kLoadFailedEnd);
    return;
  }
  world = std::move(loaded);
}

}  // namespace editor
