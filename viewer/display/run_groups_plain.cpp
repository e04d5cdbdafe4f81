// The decoder's wide path where no byte shuffle is known: nothing is done
// here, the decoder's own steps do the work (see run_groups.h).
#include "viewer/display/run_groups.h"

namespace display {

void decodeGroups(const uint8_t**, const uint8_t*, uint8_t**, uint8_t*) {}

}  // namespace display
