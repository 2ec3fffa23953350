// The perft runner to a chosen depth, so that short runs can be checked
// against published counts.
#pragma once
#include <cstdint>

void PerftTestPositionToDepth(const char* line, int32_t depth);
