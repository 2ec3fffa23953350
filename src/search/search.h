// The score scale of the searches.
#pragma once
#include <cstdint>

constexpr int32_t MATE_SCORE = 600000;
constexpr int32_t INFINITY_SCORE = 60000001;
