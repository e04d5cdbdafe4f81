// The page's memory is one block that grows as a whole: there is no heap
// of pages to grow ahead of many small fills (see memory_advice.h).
#include "platform/memory_advice.h"

namespace platform {

void adviseHeapFill(std::size_t) {}

void endHeapFill() {}

}  // namespace platform
