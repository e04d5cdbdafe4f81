// vorn export: a world written as its source (UTF-8, LF line ends), the
// text an author reads and edits and vorn import turns back into the very
// same game file.
#pragma once

#include <string>

#include "database/world.h"
#include "vorn/command_line.h"

namespace vorn {

// The world's source in its canonical layout: the header values by name,
// the messages that are not empty, every location, object and command slot
// that holds anything, with comments saying what the numbers select.
// importSource of it gives a world whose game file is worldFileText(world).
std::string exportSource(const db::World& world);

// vorn export NAME [-o FILE]: the source of the game file NAME (loaded as
// the editor loads it, unfinished or not) on standard output or into FILE
// (replaced atomically). Returns 0, 1 when a file cannot be read or
// written, 2 for a wrong command line.
int runExport(const Args& args);

}  // namespace vorn
