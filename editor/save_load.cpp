#include "editor/save_load.h"

#include <string>
#include <utility>

#include "database/game_file.h"
#include "editor/editor_state.h"
#include "lineinput/line_input.h"
#include "editor/messages.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/text_fill.h"

namespace editor {

namespace {

void reportFailure(std::string_view text, const std::string& name, const std::string& reason) {
  platform::putLine(platform::fillText(text, {name, reason}));
}

}  // namespace

// The file is written and read here with the database's writer
// (worldFileText) and reader (parseWorld) around the platform's whole-file
// operations, which is what saveWorld and loadWorld do; doing the two steps
// here lets the failure line name the file once and give the host's reason
// ("no existe la carpeta") or the reader's ("el fichero termina antes de
// tiempo: falta el mensaje 12") after it.

void runSaveDialog() {
  std::string name = lineinput::askText(msg::kAskSaveName);
  platform::FileStatus status = platform::saveFileAtomically(name, db::worldFileText(world));
  if (!status.ok) reportFailure(msg::kSaveFailed, name, status.reason);
}

void runLoadDialog() {
  std::string name = lineinput::askText(msg::kAskLoadName);
  std::string bytes;
  platform::FileStatus status = platform::readDosFile(name, bytes, db::kLargestGameFile);
  if (!status.ok) {
    reportFailure(msg::kLoadFailed, name, status.reason);
    return;
  }
  // Read into a world of its own: nothing of the held world survives a
  // successful load (not even action slots above the loaded nextCommandSlot),
  // and nothing of it is lost by a failed one.
  db::World loaded;
  db::FileResult result = db::parseWorld(bytes, loaded, db::LoadMode::kEditor);
  if (!result.ok) {
    reportFailure(msg::kLoadFailed, name, result.reason);
    return;
  }
  world = std::move(loaded);
}

}  // namespace editor
