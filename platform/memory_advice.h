// Advice to the host about memory the kit is about to fill in bulk: a
// large game file read whole, the location table of a large world.
#pragma once

#include <cstddef>

namespace platform {

// Tells the host that the `size` bytes at `start`, allocated but not yet
// written, are about to be filled at once: where the host backs memory
// with large pages on request (Linux's transparent huge pages), the whole
// 2 MB pages inside the range are backed by them, so that filling the
// range takes one fault per 2 MB instead of one per 4 KB page. Changes
// nothing a program can read; below a large page's size it does nothing.
void adviseBulkFill(void* start, std::size_t size);

}  // namespace platform
