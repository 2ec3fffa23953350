// When the engine gives a game up: only when the settings allow it, and
// only on the score of an iteration that ended inside its window.
#pragma once
#include <cstdint>

constexpr int32_t RESIGN_BELOW = -50000;

constexpr bool Resigns(int32_t resign_on, bool inside, int32_t score) {
  return inside && resign_on == 1 && score < RESIGN_BELOW;
}
