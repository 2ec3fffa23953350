// Shared set-up of the evaluation tests.
#pragma once
#include <string>

#include "board/table.h"

// Start-up tables of the evaluation (safe to call from every test).
void InitEvalForTests();

// Static score of a FEN position for its side to move; fails the test on a
// malformed FEN.
int32_t EvalFen(const std::string& fen);

// Ranks reversed, colours swapped, the other side to move; no castling or
// en passant.
std::string MirrorFen(const std::string& fen);
