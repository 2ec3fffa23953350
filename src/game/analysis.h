// One analysis of the game's position: the engine thinks and answers as for
// a move of its own, and the game stays as it was.
#pragma once
#include "board/table.h"

// The clock for an analysis, centiseconds: its allotment outlasts any
// search, which ends at waiting input or the depth limit.
constexpr int32_t ANALYSIS_CLOCK = 999999999;

void RunAnalysis(const Table& game);
