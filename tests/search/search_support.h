// Shared set-up for the search tests: the state a search start leaves, a
// small transposition table of fixed size, and independent checks on lines
// and mates.
#pragma once
#include <string>
#include <vector>

#include "board/table.h"

// Tables, the engine's globals at their start-up values (cleared
// transposition and history tables, no game history), and the search
// globals a search start sets: a flipped table age, the line lengths, the
// clock (no time limit in practice) and the first iteration.
void ResetSearchState();

// Legal moves of the side to move, in generated order.
void LegalRoots(const Table& t, MoveList& roots);

// Full-window root search at one depth after ResetSearchState-like
// per-iteration settings (ply 0, follow_pv 1, root_scores 0, stop 0).
int32_t SearchIteration(Table& t, int32_t depth, MoveList& roots);

// The principal variation of row 0.
std::vector<Move> RootLine();

// Empty when the line is playable from t move by move; else a description.
std::string CheckLineLegal(const Table& t, const std::vector<Move>& line);

// Brute force, independent of the search: can the side to move force mate
// within n of its own moves?
bool ForcesMate(const Table& t, int n);

// True when the side to move has no legal move and is in check.
bool IsMated(const Table& t);

const Move* FindMove(const MoveList& list, const std::string& text);
