#include "search/stop.h"

#include "base/platform_clock.h"
#include "base/platform_input.h"

int32_t InputAvailable() { return platform::InputWaiting() ? 1 : 0; }

bool TimeIsUp() { return platform::Ticks() - time_begin >= time_for_move; }

bool CachedTimeIsUp() {
  // The copy may still lag behind a start read from the clock itself: that
  // is no time spent yet, not a wrapped one.
  const u32 elapsed = platform::CachedTicks() - time_begin;
  return (elapsed < 0x80000000u ? elapsed : 0) >= time_for_move;
}
