// The built-in `copy`: copies files byte for byte.
#pragma once

#include "platform/shell/command_line.h"

namespace platform::shell {

// copy SOURCE [TARGET]. SOURCE is one file, a folder (all its files) or a
// pattern with DOS wildcards in its last part; a name ending in .exe or .com
// that does not exist as such names the host program without that ending.
// TARGET is a folder (the files keep their names; no TARGET is the working
// folder), a pattern ("*.bak"), or the name of the one new file. Files are
// found and copied through the file system in use (platform/file_system.h):
// each copy is written to a temporary file beside the target and renamed
// over it, a new file with the source's permission bits (within the umask),
// so a program keeps its run bit, a replaced one with its own; a read-only
// target is left alone ("Acceso denegado"), a failed write names its
// reason. A file is never copied onto itself. Ends with the count line
// "        1 archivo(s) copiado(s)"; complaints are one line each.
void runCopy(const ParsedLine& line);

}  // namespace platform::shell
