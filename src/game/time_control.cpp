#include "game/time_control.h"

#include <cstdint>

#include "game/game_record.h"
#include "game/globals.h"

namespace {

constexpr int64_t kMsPerSecond = 1000;
// The whole game is budgeted as this many moves.
constexpr int64_t kWholeGameMoves = 30;

u32 ClampToTicks(int64_t ms) {
  if (ms < 0) return 0;
  if (ms > INT32_MAX) return INT32_MAX;
  return static_cast<u32>(ms);
}

}  // namespace

ClockState CurrentClock(int32_t side) {
  return ClockState{time_left, all_moves_game, MovesInControl(side_moves[side], all_moves_game), time_plus, ST_MODE,
                    st_time};
}

int32_t MovesInControl(int32_t moves_made, int32_t all_moves_game) {
  if (moves_made < 0) return 0;
  return all_moves_game > 0 ? moves_made % all_moves_game : moves_made;
}

Allotment ComputeAllotment(const ClockState& clock) {
  Allotment a{0, 0, false, 0};
  // 64-bit throughout: the analysis clock alone overflows 32 bits.
  const int64_t t = int64_t(clock.time_left) * MS_PER_CENTISECOND;
  const int64_t inc = int64_t(clock.time_plus) * kMsPerSecond;
  a.clock_ms = t;
  int64_t base;
  if (clock.all_moves_game > 0) {
    int64_t left = int64_t(clock.all_moves_game) - clock.make_moves_game;
    if (left < 1) left = 1;
    base = t / (left + 1);
  } else {
    base = t / kWholeGameMoves;
    a.whole_game = true;
  }
  const int64_t ms = t > base + inc ? base + inc : base;
  a.time_for_move = ClampToTicks(ms);
  if (a.whole_game) a.whole_game_ms = static_cast<int32_t>(a.time_for_move);
  if (clock.st_mode == 1) a.time_for_move = ClampToTicks(int64_t(clock.st_time) * MS_PER_CENTISECOND);
  return a;
}
