// The perft runner to a chosen depth, so that short runs can be checked
// against published counts.
#pragma once
#include <cstdint>

class Table;

// One line per depth 1..depth: leaves, running total, time since the start
// and leaves per millisecond.
void PerftByDepth(Table& t, int32_t depth);

void PerftTestPositionToDepth(const char* line, int32_t depth);
