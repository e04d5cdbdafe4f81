// `vorn web NOMBRE [-o FICHERO]`: writes one web page that plays the game
// offline (web/page_builder.h does the work).
#pragma once

#include "vorn/command_line.h"

namespace vorn {

// The handler of the web command: 0 when the page was written (missing
// pictures are reported, and the page shows the viewer's box for them as
// the terminal does), 1 when the game or the template could not be used
// or the page not written, 2 for arguments that do not fit.
int runWeb(const Args& args);

}  // namespace vorn
