#include "game/time_control.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

ClockState Clock(int32_t time_left, int32_t moves, int32_t made, int32_t plus) {
  return ClockState{time_left, moves, made, plus, 0, 0};
}

struct AllotmentCase {
  const char* name;
  ClockState clock;
  u32 expected_ms;
};

class AllotmentTable : public testing::TestWithParam<AllotmentCase> {};

TEST_P(AllotmentTable, GivesTheExpectedMilliseconds) {
  const AllotmentCase& c = GetParam();
  EXPECT_EQ(ComputeAllotment(c.clock).time_for_move, c.expected_ms) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, AllotmentTable,
    testing::Values(
        // Forty moves in five minutes: the clock over the moves left plus one.
        AllotmentCase{"control_start", Clock(30000, 40, 0, 0), 300000 / 41},
        // Whole game with increment: the increment is added while the clock covers it.
        AllotmentCase{"whole_game_increment", Clock(6000, 0, 0, 2), 4000},
        // One second left at the control's last move: no increment on top.
        AllotmentCase{"short_clock_no_increment", Clock(100, 40, 39, 5), 500},
        AllotmentCase{"zero_clock", Clock(0, 40, 0, 0), 0},
        AllotmentCase{"zero_clock_with_increment", Clock(0, 0, 0, 3), 0},
        // Interfaces report a negative clock after a flag fall.
        AllotmentCase{"negative_clock", Clock(-500, 40, 0, 0), 0},
        AllotmentCase{"negative_clock_with_increment", Clock(-500, 40, 39, 5), 0},
        AllotmentCase{"negative_increment", Clock(100, 0, 0, -10), 0},
        // A negative move count is the whole game, not a division by zero.
        AllotmentCase{"minus_one_moves", Clock(30000, -1, 0, 0), 10000},
        AllotmentCase{"negative_moves", Clock(30000, -7, 3, 0), 10000},
        // A control shortened below the moves already made counts as its last move.
        AllotmentCase{"count_past_control", Clock(30000, 10, 25, 0), 150000},
        AllotmentCase{"count_at_control", Clock(30000, 10, 10, 0), 150000},
        // The analysis clock: 64-bit, where 32 bits would wrap.
        AllotmentCase{"analysis_clock", Clock(999999999, 40, 0, 0), 243902438},
        AllotmentCase{"analysis_clock_whole_game", Clock(999999999, 0, 0, 0), 333333333},
        AllotmentCase{"analysis_clock_huge_increment", Clock(999999999, 40, 0, 3000000), INT32_MAX},
        AllotmentCase{"largest_clock_last_move", Clock(INT32_MAX, 40, 39, 0), INT32_MAX}),
    [](const testing::TestParamInfo<AllotmentCase>& info) { return std::string(info.param.name); });

TEST(Allotment, WholeGameIsNotedOnlyForTheWholeGameDivision) {
  const Allotment whole = ComputeAllotment(Clock(6000, 0, 0, 2));
  EXPECT_TRUE(whole.whole_game);
  EXPECT_EQ(whole.whole_game_ms, 4000);
  EXPECT_EQ(whole.clock_ms, 60000);
  EXPECT_FALSE(ComputeAllotment(Clock(6000, 40, 0, 2)).whole_game);
}

TEST(Allotment, ClockInMillisecondsKeepsItsFullValue) {
  EXPECT_EQ(ComputeAllotment(Clock(999999999, 40, 0, 0)).clock_ms, int64_t{9999999990});
  EXPECT_EQ(ComputeAllotment(Clock(-500, 40, 0, 0)).clock_ms, -5000);
}

TEST(Allotment, FixedTimeReplacesTheClockRule) {
  ClockState c = Clock(30000, 40, 0, 0);
  c.st_mode = 1;
  c.st_time = 500;
  EXPECT_EQ(ComputeAllotment(c).time_for_move, 5000u);
  c.time_left = -100;
  EXPECT_EQ(ComputeAllotment(c).time_for_move, 5000u);
  c.st_time = -300;  // "time" refreshes it in this mode, flag falls included
  EXPECT_EQ(ComputeAllotment(c).time_for_move, 0u);
  c.st_time = INT32_MAX;
  EXPECT_EQ(ComputeAllotment(c).time_for_move, static_cast<u32>(INT32_MAX));
  c.st_mode = 0;
  c.time_left = 30000;
  EXPECT_EQ(ComputeAllotment(c).time_for_move, 300000u / 41);
}

TEST(Allotment, WholeGameMarkSurvivesFixedTime) {
  ClockState c = Clock(6000, 0, 0, 2);
  c.st_mode = 1;
  c.st_time = 100;
  const Allotment a = ComputeAllotment(c);
  EXPECT_EQ(a.time_for_move, 1000u);
  EXPECT_TRUE(a.whole_game);
  EXPECT_EQ(a.whole_game_ms, 4000);
}

}  // namespace
