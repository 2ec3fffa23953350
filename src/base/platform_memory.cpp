#include "base/platform_memory.h"

#include <sys/mman.h>

#include <cstdlib>

namespace platform {

void* AllocateLarge(size_t bytes) {
  constexpr size_t HUGE_PAGE = size_t{2} << 20;
  void* block = nullptr;
  if (posix_memalign(&block, HUGE_PAGE, bytes) != 0) return nullptr;
#ifdef MADV_HUGEPAGE
  // A hint: where the kernel declines, the block works with small pages.
  const size_t whole = bytes & ~(HUGE_PAGE - 1);
  if (whole) madvise(block, whole, MADV_HUGEPAGE);
#endif
  return block;
}

}  // namespace platform
