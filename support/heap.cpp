#include "support/heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace mv {

namespace {

constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
// Room the heap is given at once: a large project's work fits, and it is only address space until
// it is used.
constexpr size_t kHeapStep = size_t{64} << 20;
// The heap's room in small pages, kept for the whole run (see PrepareHeapForBatchRun).
void* gBelowHugePages[8] = {};

// Whether every page of [from, to) (whole pages) is present already. Asking costs a byte a page and
// no fault; where the system cannot tell, they count as not present.
bool AllPresent(uintptr_t from, uintptr_t to, uintptr_t page) {
  constexpr size_t kSlice = 4096;  // pages asked about at once
  unsigned char present[kSlice];
  for (uintptr_t at = from; at < to;) {
    const size_t pages = std::min<size_t>(kSlice, (to - at) / page);
    if (::mincore(reinterpret_cast<void*>(at), pages * page, present) != 0) return false;
    for (size_t i = 0; i < pages; ++i)
      if (!(present[i] & 1)) return false;
    at += pages * page;
  }
  return true;
}

}  // namespace

void MakePresent(void* data, size_t size) {
#ifdef MADV_POPULATE_WRITE
  const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t begin = reinterpret_cast<uintptr_t>(data);
  if (size == 0 || page == 0 || begin > UINTPTR_MAX - size) return;
  const uintptr_t from = (begin + page - 1) & ~(page - 1);
  const uintptr_t to = (begin + size) & ~(page - 1);
  // Room written before (a buffer taking the room another one left) is present already: asking for
  // it again would walk each of its pages for nothing.
  if (to > from && !AllPresent(from, to, page))
    ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
  (void)data;
  (void)size;
#endif
}

void PrepareHeapForBatchRun() {
  // Everything below a huge page comes from the heap; freed room is never trimmed away, so the heap
  // never shrinks and grows again over memory that would have to be made present anew.
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(kHugePage));
  // Threads that help the run take their memory from this heap too, not from arenas of their own
  // that would be made present page by page.
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(kHeapStep * 4));
  mallopt(M_TOP_PAD, static_cast<int>(kHeapStep));
  const uintptr_t before = reinterpret_cast<uintptr_t>(sbrk(0));
  // One block larger than what is left at the heap's top makes it grow by the whole step now
  // (volatile: the pair must not be optimised away).
  void* volatile probe = std::malloc(kHugePage / 2);
  std::free(probe);
  const uintptr_t after = reinterpret_cast<uintptr_t>(sbrk(0));
  // Only whole huge pages of the new room; a heap the allocator keeps elsewhere (it did not grow
  // here) is left as it is.
  const uintptr_t from = (before + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t to = after & ~(kHugePage - 1);
  if (before == reinterpret_cast<uintptr_t>(reinterpret_cast<void*>(-1)) || to <= from) return;
  ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
  // The heap's free room below `from` stays in small pages, and it is what the heap would hand out
  // next: the first large buffers of the run would take a fault for each 4 KiB of it. That room is
  // taken now by blocks that are kept and never written, so that what comes next lies in huge
  // pages. They are carved from the free top, whose size mallinfo2 gives as keepcost; a request
  // is 8 bytes short of the room it takes (the allocator's header), and each stays below the size
  // the allocator would map apart.
  uintptr_t top = after - mallinfo2().keepcost;
  for (void*& block : gBelowHugePages) {
    if (top >= from) break;
    const uintptr_t room = std::min<uintptr_t>(from - top, kHugePage / 2);
    block = std::malloc(room - sizeof(size_t));
    if (reinterpret_cast<uintptr_t>(block) != top + 2 * sizeof(size_t)) break;  // not from the top
    top += room;
  }
}

}  // namespace mv
