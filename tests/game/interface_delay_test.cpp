#include "game/interface_delay.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

DelayEstimate Learned(const std::vector<int64_t>& samples_ms) {
  DelayEstimate e{0, 0};
  for (const int64_t s : samples_ms) e = AddDelaySample(e, s);
  return e;
}

std::vector<int64_t> Repeated(int64_t sample_ms, int count) { return std::vector<int64_t>(count, sample_ms); }

std::vector<int64_t> Joined(std::vector<int64_t> a, const std::vector<int64_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The mean of the samples, to the microsecond: a negative one counts as
// none, one past the bound either way is another clock and not counted.
TEST(InterfaceDelay, IsTheMeanOfItsSamples) {
  struct Case {
    const char* name;
    std::vector<int64_t> samples_ms;
    int64_t mean_us;
    int32_t samples;
  } cases[] = {
      {"none", {}, 0, 0},
      {"one", {30}, 30000, 1},
      {"two", {30, 20}, 25000, 2},
      {"three", {10, 20, 30}, 20000, 3},
      {"half_a_millisecond", {1, 2}, 1500, 2},
      {"thirds", {1, 1, 2}, 1333, 3},
      {"negative_counts_as_none", {-5}, 0, 1},
      {"negative_then_one", {-5, 30}, 15000, 2},
      {"at_the_bound", {1000}, 1000000, 1},
      {"at_the_bound_below", {-1000, 30}, 15000, 2},
      {"past_the_bound", {1001}, 0, 0},
      {"past_the_bound_among_others", {30, 1001, 20}, 25000, 2},
      {"refill_not_counted", {30, -30000, 20}, 25000, 2},
      {"full_window", Repeated(12, DELAY_WINDOW), 12000, DELAY_WINDOW},
  };
  for (const Case& c : cases) {
    const DelayEstimate e = Learned(c.samples_ms);
    EXPECT_EQ(e.mean_us, c.mean_us) << c.name;
    EXPECT_EQ(e.samples, c.samples) << c.name;
  }
}

// Once the window is full, each sample moves the mean by its share of the
// window; the old samples fade, so a delay that changes is learned anew.
TEST(InterfaceDelay, MovesWithTheLatestSamples) {
  const DelayEstimate once = Learned(Joined(Repeated(10, DELAY_WINDOW), {42}));
  EXPECT_EQ(once.mean_us, 10000 + 32000 / DELAY_WINDOW);
  EXPECT_EQ(once.samples, DELAY_WINDOW);
  const DelayEstimate up = Learned(Joined(Repeated(0, DELAY_WINDOW), Repeated(25, 20 * DELAY_WINDOW)));
  const DelayEstimate down = Learned(Joined(Repeated(40, DELAY_WINDOW), Repeated(25, 20 * DELAY_WINDOW)));
  // Held in microseconds, the mean comes within the window's count of
  // microseconds of the delay, from below as from above.
  EXPECT_LE(up.mean_us, 25000);
  EXPECT_GT(up.mean_us, 25000 - DELAY_WINDOW);
  EXPECT_GE(down.mean_us, 25000);
  EXPECT_LT(down.mean_us, 25000 + DELAY_WINDOW);
}

}  // namespace
