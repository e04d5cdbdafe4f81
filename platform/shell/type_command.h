// The built-in `type`: shows a file on the console as text.
#pragma once

#include "platform/shell/command_line.h"

namespace platform::shell {

// Shows the file named by the whole tail (so a name with blanks in it is
// one name) byte for byte through the console, up to its first Ctrl-Z (26)
// or its end. A missing file, a folder, an unready drive or a read failure
// is one complaint line instead.
void runType(const ParsedLine& line);

}  // namespace platform::shell
