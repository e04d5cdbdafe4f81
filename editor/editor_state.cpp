#include "editor/editor_state.h"

namespace editor {

db::World world;
EditorState state;

void resetEditor() {
  world = db::World{};
  state = EditorState{};
}

namespace {

// The entry 1..size-1 that `n` selects by rounding, or 0. The first test
// also keeps values that are not numbers, or too large to round, out.
int selectedEntry(db::Number n, std::size_t tableSize) {
  if (!(n >= 0.5f && n < static_cast<db::Number>(tableSize))) return 0;
  long long entry = db::roundHalfEven(n);
  if (entry < 1 || entry >= static_cast<long long>(tableSize)) return 0;
  return static_cast<int>(entry);
}

}  // namespace

int currentLocationNumber() { return selectedEntry(state.here, world.locations.size()); }

int currentObjectNumber() { return selectedEntry(state.currentObject, world.objects.size()); }

bool locationsDefined() { return world.locations.size() >= 2; }

bool objectsDefined() { return world.objects.size() >= 2; }

}  // namespace editor
