// The editor's state: the one world it holds while it runs and the fields
// that every editor command shares (current location and object, the
// request the main loop carries out after a command, the last command line,
// and the editor's own copy of the game values).
#pragma once

#include <array>
#include <string>

#include "database/world.h"

namespace editor {

// What the main loop does after the command that set it has returned.
enum PendingRequest : int {
  kNoRequest = 0,
  kSaveRequested = 1,
  kLoadRequested = 2,
};

struct EditorState {
  // The location "txt loc", "sal loc" and "pic loc" work on, as typed (it
  // selects the location by rounding). 0 = none chosen.
  db::Number here = 0;
  // The object "txt obj" works on, as typed. 0 = none chosen.
  db::Number currentObject = 0;
  int pendingRequest = kNoRequest;
  std::string commandLine;
  // The editor's copy of the game values; never shown nor saved.
  std::array<db::Number, db::kValues + 1> value{};
};

// The world being edited.
extern db::World world;
// The shared editor state.
extern EditorState state;

// Sets the world and the editor state to their start values: an empty world
// (no location or object table, nextCommandSlot 1) and nothing chosen.
void resetEditor();

// The location `here` selects (rounded), or 0 when it selects none of the
// locations of the world (none chosen, or beyond the table after a load).
int currentLocationNumber();

// The object `currentObject` selects (rounded), or 0 when it selects none.
int currentObjectNumber();

// A location table with at least one location exists.
bool locationsDefined();

// An object table with at least one object exists.
bool objectsDefined();

}  // namespace editor
