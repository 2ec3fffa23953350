/*
 * Keeps the engine's own clock under "level": the base text becomes centiseconds, and each own
 * move takes its spent time off, adds the increment and, on a control's last move, the base again,
 * saturating to 32 bits.
 */
#include "game/own_clock.h"

#include "base/clamp.h"
#include "game/globals.h"
#include "game/time_control.h"

namespace {

constexpr int64_t CENTISECONDS_PER_SECOND = 100;
constexpr int64_t SECONDS_PER_MINUTE = 60;

// Rounded down: the clock kept is never more than what is left.
int64_t FloorCentiseconds(int64_t ms) {
  // Rounds toward minus infinity, not toward zero as division does: one millisecond below zero
  // gives minus one centisecond.
  return ms >= 0 ? ms / MS_PER_CENTISECOND : -((-ms + MS_PER_CENTISECOND - 1) / MS_PER_CENTISECOND);
}

}  // namespace

bool ParseLevelBase(const char* word, int32_t& centiseconds) {
  const char* p = word;
  int64_t minutes = 0, seconds = 0;
  if (!ReadSaturatedDigits(p, minutes)) return false;
  if (*p == ':' && !ReadSaturatedDigits(++p, seconds)) return false;
  if (*p != 0) return false;
  // "2:30" gives (2*60+30)*100 = 15000; seconds past 59 are simply added.
  centiseconds = Saturate<int32_t>((minutes * SECONDS_PER_MINUTE + seconds) * CENTISECONDS_PER_SECOND);
  return true;
}

OwnClock ClockAfterOwnMove(const OwnMove& move) {
  int64_t ms = int64_t(move.time_left) * MS_PER_CENTISECOND;
  // A tick counter that ran backwards spends nothing.
  if (move.used_ms > 0) ms -= move.used_ms;
  if (move.time_plus > 0) ms += move.time_plus;
  // A control ends when moves_made is a whole multiple, e.g. move 40 of 40.
  const bool control_ends = move.all_moves_game > 0 && move.moves_made > 0 &&
                            MovesInControl(move.moves_made, move.all_moves_game) == 0;
  if (control_ends) ms += int64_t(move.session_base) * MS_PER_CENTISECOND;
  // The clock floors to centiseconds; the expected value keeps milliseconds.
  return OwnClock{Saturate<int32_t>(FloorCentiseconds(ms)), Saturate<int32_t>(ms)};
}
