// The editor's save and load dialogs, run by the main loop after "save
// game", "fin" or "load game" have returned.
#pragma once

namespace editor {

// Asks "Nombre a grabar:" and writes the world to that file. A failure is
// reported in one line naming the file and the reason; an existing file of
// that name is then left as it was.
void runSaveDialog();

// Asks "Nombre a cargar" and reads that game file, whatever its `finished`
// number. The world in memory is replaced only once the whole file has been
// read; a failure is reported in one line and keeps the world as it was.
// `here` and `currentObject` do not change.
void runLoadDialog();

}  // namespace editor
