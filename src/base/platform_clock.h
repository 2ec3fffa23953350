// The platform's clock: a millisecond tick counter.
//
// The tick counter is the monotonic clock; a helper thread also keeps a copy
// of it in memory, so that tests of the clock at every node cost a load.
#pragma once
#include <cstdint>

namespace platform {

// Monotonic milliseconds, truncated to 32 bits; take differences unsigned.
uint32_t Ticks();

// The same count as a memory read, for clock tests at a high rate: a helper
// thread, started by the first Ticks(), keeps it within a millisecond or so
// of Ticks() (never ahead of it).
uint32_t CachedTicks();

}  // namespace platform
