#include "game/time_control.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "base/clamp.h"
#include "game/game_record.h"
#include "game/globals.h"
#include "game/interface_delay.h"

namespace {

constexpr int64_t MS_PER_SECOND = 1000;
constexpr int MS_DIGITS = 3;
// The whole game is budgeted as this many moves.
constexpr int64_t WHOLE_GAME_MOVES = 30;
// Time the reply needs after the search stops: the last nodes, the pipe,
// the interface's own reading, and a busy machine's scheduling.
constexpr int64_t REPLY_MARGIN_MS = 100;
// A long fixed time per move ends earlier by this share of it.
constexpr int64_t FIXED_TIME_SHARE = 32;
// A whole game keeps the interface's delay back for this many of the
// side's moves, with room to spare over the longest games a short clock
// sees; a game that lasts longer spends what is left as if no delay came.
constexpr int64_t DELAY_HORIZON_MOVES = 170;

u32 ClampToTicks(int64_t ms) { return static_cast<u32>(Clamp<int64_t>(ms, 0, INT32_MAX)); }

int64_t Larger(int64_t a, int64_t b) { return a > b ? a : b; }

// The fixed time less the reply's margin, and never less than half of it.
int64_t FixedTimeMs(int32_t st_time) {
  const int64_t t = int64_t(st_time) * MS_PER_CENTISECOND;
  const int64_t margin = Larger(REPLY_MARGIN_MS, t / FIXED_TIME_SHARE);
  return Larger(t - margin, t / 2);
}

// However crowded the position, the first iteration can afford no more
// than half the clock it may spend, or a fixed time per move less the
// reply's margin.
u32 FirstIterationMs(const ClockState& clock, int64_t spendable_ms) {
  if (clock.st_mode == 1) return ClampToTicks(int64_t(clock.st_time) * MS_PER_CENTISECOND - REPLY_MARGIN_MS);
  return ClampToTicks(spendable_ms / 2);
}

// The moves of a control still to come, this one included; a control
// counted past its end is at its last move.
int64_t MovesLeftInControl(const ClockState& clock) {
  return Larger(int64_t(clock.all_moves_game) - clock.make_moves_game, 1);
}

int64_t MovesToCome(const ClockState& clock) {
  if (clock.all_moves_game > 0) return MovesLeftInControl(clock);
  return Larger(DELAY_HORIZON_MOVES - Larger(clock.make_moves_game, 0), 0);
}

// What the increment leaves of the delay, for every move to come; rounded
// up, since the sum is what the clock must still hold.
int64_t KeptBackMs(const ClockState& clock, int64_t inc) {
  const int64_t net_us = clock.delay_us - inc * US_PER_MS;
  if (net_us <= 0) return 0;
  return (net_us * MovesToCome(clock) + US_PER_MS - 1) / US_PER_MS;
}

}  // namespace

ClockState CurrentClock(int32_t side) {
  return ClockState{time_left, all_moves_game, MovesInControl(side_moves[side], all_moves_game), time_plus, ST_MODE,
                    st_time, interface_delay.mean_us};
}

int32_t MovesInControl(int32_t moves_made, int32_t all_moves_game) {
  if (moves_made < 0) return 0;
  return all_moves_game > 0 ? moves_made % all_moves_game : moves_made;
}

Allotment ComputeAllotment(const ClockState& clock) {
  Allotment a{0, 0, false, 0, 0, 0};
  // 64-bit throughout: the analysis clock alone overflows 32 bits.
  const int64_t t = int64_t(clock.time_left) * MS_PER_CENTISECOND;
  // An increment takes nothing away from the clock.
  const int64_t inc = clock.time_plus > 0 ? clock.time_plus : 0;
  a.clock_ms = t;
  // A fixed time per move keeps nothing back: it is no running clock.
  a.kept_back_ms = clock.st_mode == 1 ? 0 : KeptBackMs(clock, inc);
  const int64_t spendable = Larger(t - a.kept_back_ms, 0);
  int64_t base;
  if (clock.all_moves_game > 0) {
    base = spendable / (MovesLeftInControl(clock) + 1);
  } else {
    base = spendable / WHOLE_GAME_MOVES;
    a.whole_game = true;
  }
  int64_t ms = spendable > base + inc ? base + inc : base;
  // Against the clock itself: the delay is not the reply's margin.
  if (ms > t - REPLY_MARGIN_MS) ms = t - REPLY_MARGIN_MS;
  a.time_for_move = ClampToTicks(ms);
  if (a.whole_game) a.whole_game_ms = static_cast<int32_t>(a.time_for_move);
  if (clock.st_mode == 1) a.time_for_move = ClampToTicks(FixedTimeMs(clock.st_time));
  a.first_iteration_ms = FirstIterationMs(clock, spendable);
  return a;
}

bool ReadSaturatedDigits(const char*& p, int64_t& value) {
  if (*p < '0' || *p > '9') return false;
  value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) value = Clamp<int64_t>(value * 10 + (*p - '0'), 0, INT32_MAX);
  return true;
}

int64_t ParseIncrement(const char* word) {
  const char* p = word;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  int64_t seconds = 0;
  ReadSaturatedDigits(p, seconds);
  int64_t ms = 0;
  if (*p == '.') {
    int digits = 0;
    for (++p; digits < MS_DIGITS && *p >= '0' && *p <= '9'; ++p, ++digits) ms = ms * 10 + (*p - '0');
    for (; digits < MS_DIGITS; ++digits) ms *= 10;
  }
  // No interface takes time away after a move.
  if (negative) return 0;
  return seconds * MS_PER_SECOND + ms;
}

void SecondsText(int64_t ms, char* text, size_t cap) {
  const int64_t whole = ms / MS_PER_SECOND;
  int64_t part = ms % MS_PER_SECOND;
  if (part == 0) {
    std::snprintf(text, cap, "%" PRId64, whole);
    return;
  }
  const char* sign = ms < 0 ? "-" : "";
  if (part < 0) part = -part;
  char digits[MS_DIGITS + 1];
  std::snprintf(digits, sizeof digits, "%03" PRId64, part);
  for (int i = MS_DIGITS - 1; i > 0 && digits[i] == '0'; --i) digits[i] = 0;
  std::snprintf(text, cap, "%s%" PRId64 ".%s", sign, whole < 0 ? -whole : whole, digits);
}
