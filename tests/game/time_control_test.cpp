#include "game/time_control.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/globals.h"
#include "game/interface_delay.h"
#include "game/own_clock.h"

namespace {

// The increment in milliseconds.
ClockState Clock(int32_t time_left, int32_t moves, int32_t made, int64_t plus_ms) {
  return ClockState{time_left, moves, made, plus_ms, 0, 0, 0};
}

struct AllotmentCase {
  const char* name;
  ClockState clock;
  u32 expected_ms;
};

void PrintTo(const AllotmentCase& c, std::ostream* os) { *os << c.name; }

class AllotmentTable : public testing::TestWithParam<AllotmentCase> {};

TEST_P(AllotmentTable, GivesTheExpectedMilliseconds) {
  const AllotmentCase& c = GetParam();
  EXPECT_EQ(ComputeAllotment(c.clock).time_for_move, c.expected_ms) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, AllotmentTable,
    testing::Values(
        // Forty moves in five minutes: the clock over the moves left plus one.
        AllotmentCase{"control_start", Clock(30000, 40, 0, 0), 7317},
        // Whole game with increment: the increment is added while the clock covers it.
        AllotmentCase{"whole_game_increment", Clock(6000, 0, 0, 2000), 4000},
        // One second left at the control's last move: no increment on top.
        AllotmentCase{"short_clock_no_increment", Clock(100, 40, 39, 5000), 500},
        AllotmentCase{"zero_clock", Clock(0, 40, 0, 0), 0},
        AllotmentCase{"zero_clock_with_increment", Clock(0, 0, 0, 3000), 0},
        // Interfaces report a negative clock after a flag fall.
        AllotmentCase{"negative_clock", Clock(-500, 40, 0, 0), 0},
        AllotmentCase{"negative_clock_with_increment", Clock(-500, 40, 39, 5000), 0},
        // A negative increment takes nothing from the clock: the rule without one.
        AllotmentCase{"negative_increment", Clock(100, 0, 0, -10000), 33},
        AllotmentCase{"negative_increment_whole_game", Clock(1000, 0, 0, -1000), 333},
        AllotmentCase{"negative_increment_in_a_control", Clock(30000, 40, 0, -1), 7317},
        // A negative move count is the whole game, not a division by zero.
        AllotmentCase{"minus_one_moves", Clock(30000, -1, 0, 0), 10000},
        AllotmentCase{"negative_moves", Clock(30000, -7, 3, 0), 10000},
        // A control shortened below the moves already made counts as its last move.
        AllotmentCase{"count_past_control", Clock(30000, 10, 25, 0), 150000},
        AllotmentCase{"count_at_control", Clock(30000, 10, 10, 0), 150000},
        // The analysis clock: 64-bit, where 32 bits would wrap.
        AllotmentCase{"analysis_clock", Clock(999999999, 40, 0, 0), 243902438},
        AllotmentCase{"analysis_clock_whole_game", Clock(999999999, 0, 0, 0), 333333333},
        AllotmentCase{"analysis_clock_huge_increment", Clock(999999999, 40, 0, 3000000000), INT32_MAX},
        AllotmentCase{"largest_increment", Clock(999999999, 0, 0, int64_t{INT32_MAX} * 1000 + 999), 333333333},
        // A fraction of a second of increment counts to the millisecond.
        AllotmentCase{"fractional_increment", Clock(1000, 0, 0, 200), 533},
        AllotmentCase{"no_increment", Clock(1000, 0, 0, 0), 333},
        AllotmentCase{"fractional_increment_in_a_control", Clock(1000, 40, 0, 1500), 1743},
        // The reply's margin stays on the clock: the increment rule alone
        // would leave three milliseconds here.
        AllotmentCase{"increment_leaves_the_margin", Clock(21, 0, 0, 200), 110},
        AllotmentCase{"increment_just_past_the_margin", Clock(31, 0, 0, 200), 210},
        AllotmentCase{"last_move_of_a_short_clock", Clock(15, 40, 39, 0), 50},
        AllotmentCase{"clock_within_the_margin", Clock(8, 0, 0, 200), 0},
        AllotmentCase{"largest_clock_last_move", Clock(INT32_MAX, 40, 39, 0), INT32_MAX},
        // "level 40 0:20 0" and no "time": the base is the clock.
        AllotmentCase{"level_base_without_time", Clock(2000, 40, 0, 0), 487}),
    [](const testing::TestParamInfo<AllotmentCase>& info) { return std::string(info.param.name); });

// The clock with the interface's delay learned, in microseconds.
ClockState Delayed(int32_t time_left, int32_t moves, int32_t made, int64_t plus_ms, int64_t delay_us) {
  ClockState c = Clock(time_left, moves, made, plus_ms);
  c.delay_us = delay_us;
  return c;
}

ClockState FixedTime(int32_t st_time, int64_t delay_us) {
  ClockState c = Delayed(30000, 40, 0, 0, delay_us);
  c.st_mode = 1;
  c.st_time = st_time;
  return c;
}

struct DelayCase {
  const char* name;
  ClockState clock;
  u32 expected_ms;
  int64_t kept_back_ms;
  u32 first_iteration_ms;
};

void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name; }

class DelayTable : public testing::TestWithParam<DelayCase> {};

// The delay the increment leaves is kept back for each move to come, this
// one included, and the rest spread as a clock without delay; the first
// iteration keeps to half that rest.
TEST_P(DelayTable, KeepsTheDelayOfTheMovesToComeBack) {
  const DelayCase& c = GetParam();
  const Allotment a = ComputeAllotment(c.clock);
  EXPECT_EQ(a.time_for_move, c.expected_ms) << c.name;
  EXPECT_EQ(a.kept_back_ms, c.kept_back_ms) << c.name;
  EXPECT_EQ(a.first_iteration_ms, c.first_iteration_ms) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, DelayTable,
    testing::Values(
        // Five seconds for the game and 25 ms a reply: the delay of 170
        // moves kept back, from the start and as the game goes on; past
        // them, the clock as without delay.
        DelayCase{"whole_game_start", Delayed(500, 0, 0, 0, 25000), 25, 4250, 375},
        DelayCase{"whole_game_move_100", Delayed(200, 0, 100, 0, 25000), 8, 1750, 125},
        DelayCase{"whole_game_last_move_kept_for", Delayed(100, 0, 169, 0, 25000), 32, 25, 487},
        DelayCase{"whole_game_past_the_horizon", Delayed(300, 0, 170, 0, 25000), 100, 0, 1500},
        DelayCase{"whole_game_long_past_the_horizon", Delayed(300, 0, 400, 0, 25000), 100, 0, 1500},
        // A delay the clock cannot hold leaves nothing to spend.
        DelayCase{"delay_past_the_clock", Delayed(500, 0, 0, 0, 40000), 0, 6800, 0},
        DelayCase{"negative_clock", Delayed(-500, 0, 0, 0, 25000), 0, 4250, 0},
        // A fraction of a millisecond counts, and the sum is rounded up.
        DelayCase{"fraction_of_a_millisecond", Delayed(6000, 0, 0, 0, 1500), 1991, 255, 29872},
        DelayCase{"sum_rounded_up", Delayed(1000, 0, 169, 0, 1001), 333, 2, 4999},
        // A control: the moves left in it, this one included.
        DelayCase{"control_start", Delayed(1000, 40, 0, 0, 8000), 236, 320, 4840},
        DelayCase{"control_last_move", Delayed(100, 40, 39, 0, 25000), 487, 25, 487},
        DelayCase{"control_counted_past_its_end", Delayed(1000, 10, 25, 0, 10000), 4995, 10, 4995},
        // The increment pays the delay first.
        DelayCase{"increment_covers_the_delay", Delayed(300, 0, 0, 100, 19000), 200, 0, 1500},
        DelayCase{"increment_covers_part_of_it", Delayed(500, 0, 0, 10, 25000), 91, 2550, 1225},
        DelayCase{"increment_of_the_delay_exactly", Delayed(500, 0, 0, 25, 25000), 191, 0, 2500},
        // The reply's margin is against the clock itself, not what is left
        // once the delay is kept back.
        DelayCase{"margin_against_the_clock", Delayed(15, 40, 39, 0, 1000), 50, 1, 74},
        // A fixed time per move is no running clock: the same whatever
        // the delay, and nothing kept back.
        DelayCase{"fixed_time", FixedTime(100, 25000), 900, 0, 900},
        DelayCase{"fixed_time_long", FixedTime(1000, 40000), 9688, 0, 9900}),
    [](const testing::TestParamInfo<DelayCase>& info) { return std::string(info.param.name); });

TEST(Allotment, WholeGameIsNotedOnlyForTheWholeGameDivision) {
  const Allotment whole = ComputeAllotment(Clock(6000, 0, 0, 2000));
  EXPECT_TRUE(whole.whole_game);
  EXPECT_EQ(whole.whole_game_ms, 4000);
  EXPECT_EQ(whole.clock_ms, 60000);
  EXPECT_FALSE(ComputeAllotment(Clock(6000, 40, 0, 2000)).whole_game);
}

TEST(Allotment, ClockInMillisecondsKeepsItsFullValue) {
  EXPECT_EQ(ComputeAllotment(Clock(999999999, 40, 0, 0)).clock_ms, int64_t{9999999990});
  EXPECT_EQ(ComputeAllotment(Clock(-500, 40, 0, 0)).clock_ms, -5000);
}

// A fixed time per move replaces the clock rule whatever the clock says. It
// ends early enough for the reply to arrive in time, and still uses most of
// it: a margin of its own for short times, a share for long ones, and never
// less than half the time. The whole game's allotment is still noted for
// the log.
TEST(Allotment, FixedTimeEndsBeforeTheTime) {
  constexpr int32_t NOT_WHOLE_GAME = -1;
  struct Case {
    int32_t st_time;  // centiseconds
    ClockState clock;
    u32 expected_ms;
    int32_t whole_game_ms;
  } cases[] = {
      {100, Clock(30000, 40, 0, 0), 900, NOT_WHOLE_GAME},
      {300, Clock(30000, 40, 0, 0), 2900, NOT_WHOLE_GAME},
      {320, Clock(30000, 40, 0, 0), 3100, NOT_WHOLE_GAME},
      {500, Clock(30000, 40, 0, 0), 4844, NOT_WHOLE_GAME},
      {500, Clock(-100, 40, 0, 0), 4844, NOT_WHOLE_GAME},
      {1000, Clock(30000, 40, 0, 0), 9688, NOT_WHOLE_GAME},
      {6000, Clock(30000, 40, 0, 0), 58125, NOT_WHOLE_GAME},
      {20, Clock(30000, 40, 0, 0), 100, NOT_WHOLE_GAME},
      {15, Clock(30000, 40, 0, 0), 75, NOT_WHOLE_GAME},
      {10, Clock(30000, 40, 0, 0), 50, NOT_WHOLE_GAME},
      {1, Clock(30000, 40, 0, 0), 5, NOT_WHOLE_GAME},
      {0, Clock(30000, 40, 0, 0), 0, NOT_WHOLE_GAME},
      // "time" refreshes it in this mode, flag falls included.
      {-300, Clock(30000, 40, 0, 0), 0, NOT_WHOLE_GAME},
      {INT32_MAX, Clock(30000, 40, 0, 0), static_cast<u32>(INT32_MAX), NOT_WHOLE_GAME},
      {100, Clock(6000, 0, 0, 2000), 900, 4000},
  };
  for (const Case& k : cases) {
    ClockState c = k.clock;
    c.st_mode = 1;
    c.st_time = k.st_time;
    const Allotment a = ComputeAllotment(c);
    EXPECT_EQ(a.time_for_move, k.expected_ms) << k.st_time << " " << k.clock.time_left;
    EXPECT_EQ(a.whole_game, k.whole_game_ms != NOT_WHOLE_GAME) << k.st_time << " " << k.clock.time_left;
    if (a.whole_game) {
      EXPECT_EQ(a.whole_game_ms, k.whole_game_ms) << k.st_time;
    }
  }
}

// The first iteration, which may outlast the allotment, never outlasts half
// the clock, whatever the control; at a fixed time per move it keeps the
// reply's margin of that time, whatever the clock. A spent clock gives it
// nothing, and the analysis clock all that 32 bits hold.
TEST(Allotment, FirstIterationKeepsToHalfTheClock) {
  struct Case {
    const char* name;
    ClockState clock;
    bool fixed;       // a fixed time per move
    int32_t st_time;  // centiseconds
    u32 expected_ms;
  } cases[] = {
      {"control_start", Clock(30000, 40, 0, 0), false, 0, 150000},
      {"last_move_of_a_control", Clock(1000, 40, 39, 0), false, 0, 5000},
      {"whole_game_increment", Clock(6000, 0, 0, 2000), false, 0, 30000},
      {"short_clock", Clock(8, 40, 0, 0), false, 0, 40},
      {"odd_milliseconds", Clock(1, 0, 0, 0), false, 0, 5},
      {"zero_clock", Clock(0, 40, 0, 0), false, 0, 0},
      {"negative_clock", Clock(-500, 40, 0, 0), false, 0, 0},
      {"analysis_clock", Clock(999999999, 40, 0, 0), false, 0, INT32_MAX},
      {"fixed_second", Clock(30000, 40, 0, 0), true, 100, 900},
      {"fixed_ten_seconds", Clock(30000, 40, 0, 0), true, 1000, 9900},
      {"fixed_time_past_the_clock", Clock(10, 40, 0, 0), true, 500, 4900},
      {"fixed_time_within_the_margin", Clock(30000, 40, 0, 0), true, 5, 0},
      {"fixed_nothing", Clock(30000, 40, 0, 0), true, 0, 0},
      {"fixed_negative", Clock(30000, 40, 0, 0), true, -300, 0},
      {"fixed_largest", Clock(30000, 40, 0, 0), true, INT32_MAX, INT32_MAX},
  };
  for (const Case& k : cases) {
    ClockState c = k.clock;
    if (k.fixed) {
      c.st_mode = 1;
      c.st_time = k.st_time;
    }
    const Allotment a = ComputeAllotment(c);
    EXPECT_EQ(a.first_iteration_ms, k.expected_ms) << k.name;
  }
}

// Interfaces send the increment in decimal seconds with a fraction.
TEST(Increment, ReadsSecondsToTheMillisecond) {
  struct Case {
    const char* word;
    int64_t ms;
  } cases[] = {
      {"0", 0},
      {"2", 2000},
      {"12", 12000},
      {"0.2", 200},
      {"1.5", 1500},
      {"0.25", 250},
      {"0.125", 125},
      {"1.2345", 1234},  // past the millisecond: dropped
      {"0.0005", 0},
      {".5", 500},
      {"3.", 3000},
      {"+0.5", 500},
      // Decimal, whatever the prefix.
      {"010", 10000},
      {"010.5", 10500},
      {"0x10", 0},
      {"0x10.5", 0},
      // A negative increment is none.
      {"-1", 0},
      {"-0.5", 0},
      {"1.5x", 1500},
      {"abc", 0},
      {"", 0},
      {".", 0},
      {"99999999999", int64_t{INT32_MAX} * 1000},
      {"99999999999.5", int64_t{INT32_MAX} * 1000 + 500},
      {"-99999999999", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseIncrement(c.word), c.ms) << '"' << c.word << '"';
}

TEST(Increment, LogsAsSeconds) {
  struct Case {
    int64_t ms;
    const char* text;
  } cases[] = {
      {0, "0"},       {2000, "2"},   {200, "0.2"},   {1500, "1.5"},    {125, "0.125"},
      {250, "0.25"},  {1, "0.001"},  {-500, "-0.5"}, {-2000, "-2"},    {-1500, "-1.5"},
      {int64_t{INT32_MAX} * 1000 + 500, "2147483647.5"},
      {int64_t{INT32_MIN} * 1000, "-2147483648"},
  };
  for (const Case& c : cases) {
    char text[32];
    SecondsText(c.ms, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.ms;
  }
}

// The base of "level", as interfaces write it: minutes, or minutes and
// seconds. Text that is no such time is refused and leaves the value.
TEST(LevelBase, ReadsMinutesAndSeconds) {
  constexpr int32_t UNTOUCHED = -7;
  struct Case {
    const char* word;
    int32_t centiseconds;  // UNTOUCHED: refused
  } cases[] = {
      {"5", 30000},
      {"0:20", 2000},
      {"2:30", 15000},
      {"0", 0},
      {"0:00", 0},
      {"1:5", 6500},
      // Seconds past a minute count as they are.
      {"0:90", 9000},
      // Decimal, whatever the prefix.
      {"010", 60000},
      {"0:010", 1000},
      {"0x10", UNTOUCHED},
      // Saturated at what the clock holds.
      {"357913", 2147478000},
      {"357914", INT32_MAX},
      {"99999999999999999999", INT32_MAX},
      {"0:99999999999999999999", INT32_MAX},
      {"", UNTOUCHED},
      {"abc", UNTOUCHED},
      {"-5", UNTOUCHED},
      {"+5", UNTOUCHED},
      {"1.5", UNTOUCHED},
      {"5x", UNTOUCHED},
      {":30", UNTOUCHED},
      {"5:", UNTOUCHED},
      {"5:30:10", UNTOUCHED},
      {"0:-5", UNTOUCHED},
  };
  for (const Case& c : cases) {
    int32_t value = UNTOUCHED;
    EXPECT_EQ(ParseLevelBase(c.word, value), c.centiseconds != UNTOUCHED) << '"' << c.word << '"';
    EXPECT_EQ(value, c.centiseconds) << '"' << c.word << '"';
  }
}

// The engine's clock after one of its moves: the time used off, the
// increment on, and the session's base again after a control's last move.
// Rounded down to the centisecond; the expected clock keeps the millisecond.
TEST(OwnClock, AfterAMove) {
  struct Case {
    const char* name;
    OwnMove move;
    int32_t time_left;
    int32_t expected_ms;
  } cases[] = {
      {"first_move_of_forty", {30000, 7317, 0, 40, 1, 30000}, 29268, 292683},
      {"used_nothing", {30000, 0, 0, 40, 1, 30000}, 30000, 300000},
      {"increment", {1000, 533, 200, 0, 1, 1000}, 966, 9667},
      {"fraction_of_increment", {1000, 0, 125, 0, 1, 1000}, 1012, 10125},
      {"control_ends", {1000, 900, 0, 40, 40, 30000}, 30910, 309100},
      {"control_ends_with_increment", {1000, 900, 2000, 40, 40, 30000}, 31110, 311100},
      {"second_control_ends", {1000, 900, 0, 40, 80, 30000}, 30910, 309100},
      {"first_move_of_the_next_control", {30000, 1000, 0, 40, 41, 30000}, 29900, 299000},
      {"whole_game_adds_no_base", {1000, 900, 0, 0, 40, 30000}, 910, 9100},
      {"one_move_controls", {500, 400, 0, 1, 1, 500}, 960, 9600},
      // Past the clock: below zero, rounded away from the clock kept.
      {"overrun", {100, 1005, 0, 40, 1, 2000}, -1, -5},
      {"flag_fallen", {-500, 100, 0, 40, 2, 2000}, -510, -5100},
      // A tick counter that went back spends nothing.
      {"negative_time_used", {1000, -50, 0, 40, 1, 1000}, 1000, 10000},
      {"negative_increment", {1000, 0, -500, 40, 1, 1000}, 1000, 10000},
      // Saturated.
      {"largest_clock", {INT32_MAX, 0, int64_t{INT32_MAX} * 1000, 40, 40, INT32_MAX}, INT32_MAX, INT32_MAX},
      {"lowest_clock", {INT32_MIN, INT32_MAX, 0, 40, 1, 0}, INT32_MIN, INT32_MIN},
  };
  for (const Case& c : cases) {
    const OwnClock after = ClockAfterOwnMove(c.move);
    EXPECT_EQ(after.time_left, c.time_left) << c.name;
    EXPECT_EQ(after.expected_ms, c.expected_ms) << c.name;
  }
}

// A game without "time", each move using its whole allotment: the clock
// runs down and the allotments with it, so a control's moves share the
// clock it started with and never spend more; the next control starts
// from the base again, with what the last one left.
TEST(OwnClock, ControlsOfAGameWithoutTime) {
  struct Case {
    int32_t base;  // centiseconds
    int32_t moves;
    int64_t increment_ms;
  } cases[] = {{30000, 40, 0}, {2000, 40, 0}, {6000, 20, 0}, {2000, 40, 500}, {500, 1, 0}};
  for (const Case& c : cases) {
    int32_t clock = c.base, control_start = c.base;
    int64_t spent = 0;
    for (int32_t made = 0; made < 3 * c.moves; ++made) {
      const ClockState state{clock, c.moves, MovesInControl(made, c.moves), c.increment_ms, 0, 0, 0};
      const u32 allotment = ComputeAllotment(state).time_for_move;
      const int64_t share = int64_t(control_start) * MS_PER_CENTISECOND / (c.moves + 1);
      EXPECT_LE(allotment, share + c.increment_ms) << c.base << " move " << made;
      spent += int64_t(allotment) - c.increment_ms;
      clock = ClockAfterOwnMove(OwnMove{clock, allotment, c.increment_ms, c.moves, made + 1, c.base}).time_left;
      EXPECT_GE(clock, 0) << c.base << " move " << made;
      if ((made + 1) % c.moves == 0) {
        EXPECT_LE(spent, int64_t(control_start) * MS_PER_CENTISECOND) << c.base << " control of move " << made;
        EXPECT_GT(clock, c.base) << c.base << " move " << made;
        control_start = clock;
        spent = 0;
      }
    }
  }
}

// Over a whole-game control without "time" nothing is added: the clock only
// falls, and so does the allotment.
TEST(OwnClock, WholeGameClockOnlyFalls) {
  int32_t clock = 6000;
  u32 before = UINT32_MAX;
  for (int32_t made = 0; made < 100; ++made) {
    const u32 allotment = ComputeAllotment(ClockState{clock, 0, made, 0, 0, 0, 0}).time_for_move;
    EXPECT_LE(allotment, before) << made;
    before = allotment;
    const int32_t after = ClockAfterOwnMove(OwnMove{clock, allotment, 0, 0, made + 1, 6000}).time_left;
    EXPECT_LE(after, clock) << made;
    EXPECT_GE(after, 0) << made;
    clock = after;
  }
  EXPECT_LT(clock, 6000 / 10);
}

// Five seconds for the game under an interface that charges each reply
// its delay past the engine's own time and reports the clock in whole
// centiseconds, and an engine that runs past each allotment by a few
// milliseconds: learned from each report, the delay kept back lets the
// clock last 150 moves.
TEST(OwnClock, WholeGameOutlastsTheInterfaceDelay) {
  constexpr int MOVES = 150;
  constexpr int32_t BASE = 500;  // centiseconds
  struct Case {
    int64_t delay_ms;   // each reply's least delay
    int64_t spread_ms;  // and the most it varies above it
    int64_t overrun_ms;
  } cases[] = {{25, 0, 0}, {25, 0, 5}, {20, 10, 3}, {1, 18, 3}};
  for (const Case& c : cases) {
    int64_t interface_ms = int64_t(BASE) * MS_PER_CENTISECOND;
    DelayEstimate learned{0, 0};
    int64_t expected_ms = 0;
    for (int32_t made = 0; made < MOVES; ++made) {
      const int32_t reported = static_cast<int32_t>(interface_ms / MS_PER_CENTISECOND);
      if (made > 0) learned = AddDelaySample(learned, expected_ms - int64_t(reported) * MS_PER_CENTISECOND);
      const Allotment a = ComputeAllotment(ClockState{reported, 0, made, 0, 0, 0, learned.mean_us});
      const int64_t used = int64_t(a.time_for_move) + c.overrun_ms;
      expected_ms = ClockAfterOwnMove(OwnMove{reported, used, 0, 0, made + 1, BASE}).expected_ms;
      interface_ms -= used + c.delay_ms + (made * 7) % (c.spread_ms + 1);
      ASSERT_GE(interface_ms, 0) << "delay " << c.delay_ms << "+" << c.spread_ms << " overrun " << c.overrun_ms
                                 << ": flag at move " << made + 1;
    }
  }
}

}  // namespace
