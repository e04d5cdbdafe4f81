// Advice to the host about memory the kit is about to fill in bulk: a
// large game file read whole, the location table of a large world and its
// descriptions.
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

// Tells the host that allocations of about `size` bytes in all are about
// to be made and filled (a large file's bytes, the descriptions of a large
// world, each a string of its own). The C library's heap grows a 4 KB page
// at a time, each page a fault of its own, and it maps large blocks apart
// at any page's bound; until endHeapFill() allocations come from a heap
// grown by `size` at once, starting on a large page's bound, and that
// memory is offered large pages. Changes nothing a program can read; below
// a large page's size it does nothing.
void adviseHeapFill(std::size_t size);

// Ends adviseHeapFill: the heap gives back what was not used, and maps
// large blocks apart again.
void endHeapFill();

}  // namespace platform
