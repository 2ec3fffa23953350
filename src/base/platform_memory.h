// The platform's memory: blocks for large tables, placed for fast probes.
#pragma once
#include <cstddef>

namespace platform {

// A block for a large table probed at random: aligned to 2 MB and offered
// to the kernel for huge pages, so that its probes cost far fewer TLB
// misses. Null when the memory is not there; release it with std::free.
void* AllocateLarge(size_t bytes);

}  // namespace platform
