// The built-in `mkdir` (also `md`): makes one folder.
#pragma once

#include "platform/shell/command_line.h"

namespace platform::shell {

// Makes the folder named by the whole tail ("c:vorn20" is ~/vorn20). A
// folder or file that already exists under the name, a missing parent, an
// unready drive or any other failure is one complaint line, and nothing is
// changed.
void runMkdir(const ParsedLine& line);

}  // namespace platform::shell
