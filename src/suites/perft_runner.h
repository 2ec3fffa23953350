// The perft runner to a chosen depth, so that short runs can be checked
// against published counts.
#pragma once
#include <cstdint>

#include "board/types.h"

class Table;

// The leaves of t's move tree depth plies deep.
using LeafCounter = u64 (*)(Table& t, int32_t depth);

// One line per depth 1..depth: leaves, running total, time since the start
// and leaves per millisecond. The leaves come from count, the position's
// own perft unless a test stands in for it.
void PerftByDepth(Table& t, int32_t depth, LeafCounter count);
void PerftByDepth(Table& t, int32_t depth);

void PerftTestPositionToDepth(const char* line, int32_t depth);
