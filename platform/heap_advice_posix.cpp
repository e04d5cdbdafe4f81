// The C library heap's growth ahead of many small fills (see
// memory_advice.h), through glibc's malloc settings.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/memory_advice.h"

namespace platform {

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;
// glibc's own settings, to which the heap returns afterwards: blocks of
// 128 KB and more are mapped apart from the heap, and a free top of the
// heap beyond 128 KB is given back.
constexpr int kUsualThreshold = 128 * 1024;
// The largest mapping threshold glibc accepts on a 64-bit host.
constexpr std::size_t kLargestThreshold = std::size_t{32} << 20;

// The block that keeps the heap's top on a large page's bound while the
// fills last, and the one of the fills before. Freed, the block's memory
// would be carved up by the small allocations that follow, each of its
// pages faulting on its own; it is held, never written, until the next
// fills have ended.
void* filler = nullptr;
void* heldFiller = nullptr;

}  // namespace

void adviseHeapFill(std::size_t size) {
  if (size < kLargePage || filler != nullptr) return;
  // Whole large pages for `size`, and two more: for the start of the block,
  // which lies off a large page's bound, and for the heap's end before.
  std::size_t block = ((size + kLargePage - 1) & ~(kLargePage - 1)) + 2 * kLargePage;
  if (block > kLargestThreshold - 2 * kLargePage) block = kLargestThreshold - 2 * kLargePage;
  // A block this large is normally mapped apart; taken from the heap
  // instead, it grows the heap in one step, and once freed it stays there
  // as the top from which the allocations that follow are carved. Until
  // endHeapFill large blocks come from there too.
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(block + kLargePage));
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(block + kLargePage));
  // A large page whose memory the heap held before may have been written
  // in 4 KB pages already, and then can no longer be one large page: the
  // fills start at the first bound past the heap's end as it was.
  std::uintptr_t heapEnd = reinterpret_cast<std::uintptr_t>(sbrk(0));
  void* grown = std::malloc(block);
  if (grown == nullptr) return;
  adviseBulkFill(grown, block);
  std::uintptr_t start = reinterpret_cast<std::uintptr_t>(grown);
  std::uintptr_t bound = (std::max(start, heapEnd) + kLargePage - 1) & ~(kLargePage - 1);
  std::free(grown);
  // The pages before the bound would each fault on their own: a block held
  // over them, never written, makes the fills start at the bound. (The
  // allocator's header of a block takes 16 bytes.) When the block came
  // from the heap's middle, where the bound leaves too little of it, the
  // fills start where it did.
  constexpr std::uintptr_t kHeader = 16;
  if (bound + size <= start + block && bound - start > 2 * kHeader)
    filler = std::malloc(bound - start - 2 * kHeader);
}

void endHeapFill() {
  std::free(heldFiller);
  heldFiller = filler;
  filler = nullptr;
  mallopt(M_MMAP_THRESHOLD, kUsualThreshold);
  mallopt(M_TRIM_THRESHOLD, kUsualThreshold);
}

}  // namespace platform
