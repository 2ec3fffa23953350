#include "base/platform_clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform {

namespace {

uint32_t ReadClock() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  const uint64_t ms = uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u;
  return static_cast<uint32_t>(ms);
}

// The clock's copy and its keeper, which wakes every millisecond. Without
// the keeper (no thread could be had) the copy is read from the clock.
std::atomic<uint32_t> cached_ticks{0};
std::atomic<bool> ticker_alive{false};
std::once_flag ticker_started;

void KeepTicks() {
  for (;;) {
    cached_ticks.store(ReadClock(), std::memory_order_relaxed);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace

uint32_t Ticks() {
  std::call_once(ticker_started, [] {
    cached_ticks.store(ReadClock(), std::memory_order_relaxed);
    try {
      std::thread(KeepTicks).detach();
      ticker_alive.store(true, std::memory_order_relaxed);
    } catch (const std::system_error&) {
    }
  });
  return ReadClock();
}

uint32_t CachedTicks() {
  return ticker_alive.load(std::memory_order_relaxed) ? cached_ticks.load(std::memory_order_relaxed) : ReadClock();
}

}  // namespace platform
