// vorn list: the games of the working folder, for the author and for the
// shell's completion of game names.
#pragma once

#include "vorn/command_line.h"

namespace vorn {

// A file larger than this is judged a game by the start of its header
// alone; a smaller one must load whole. Completion asks at every Tab, so a
// large file is never read whole to decide.
inline constexpr std::size_t kListLoadsUpTo = 1u << 20;

// Prints, one per line in byte order, the names of the regular files of
// the working folder that are games (see kListLoadsUpTo). Status 0; 2 for
// arguments, 1 when the folder cannot be listed.
int runList(const Args& args);

}  // namespace vorn
