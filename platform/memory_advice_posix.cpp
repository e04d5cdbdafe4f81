// Large pages for memory filled in bulk, through madvise (see
// memory_advice.h). Under emscripten the call is accepted and does
// nothing: the page's memory is one block already.
#include "platform/memory_advice.h"

#include <sys/mman.h>

#include <cstdint>

namespace platform {

namespace {

constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;

}  // namespace

void adviseBulkFill(void* start, std::size_t size) {
  std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(start);
  std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
  std::uintptr_t last = (begin + size) & ~(kLargePage - 1);
  // Only whole large pages inside the range: the memory around them may
  // belong to other allocations. The advice is a hint; a host that cannot
  // follow it loses nothing, so its answer is not needed.
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace platform
