// A full-window iterative deepening to a fixed depth with no clock, for
// benchmarks and tests: its node counts depend only on the position, the
// depth and what the transposition table, game history and history tables
// already hold.
#pragma once
#include "board/table.h"
#include "search/root.h"

struct FixedDepthResult {
  int32_t score;  // of the last iteration, side to move's view
  Move best;      // first root move after the last iteration, {0,0,0} without moves
  u32 nodes;      // TotalNodes at the end
};

// Iterations 1 .. depth over the legal moves of t (generated into roots),
// each followed by the root reordering by score, highest first, stable.
// Sets the search state as a search start does (node counter, line table,
// stop flag, ply, keys, history tables, transposition age); does not clear
// the transposition table or the game history. The line is left in row 0
// of vetka.
FixedDepthResult SearchFixedDepth(Table& t, int32_t depth, MoveList& roots);
