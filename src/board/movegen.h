// Move generators. Each empties the caller's list and fills it. Men are
// visited lowest bit first (a8 toward h1), and that order decides which of
// equally ordered moves the search tries first.
#pragma once
#include "board/table.h"

// Appends {from, to, info}; a full list takes no more moves.
inline void AddMove(MoveList& l, int32_t from, int32_t to, int32_t info) {
  if (l.count < MAX_MOVES) {
    ++l.count;
    l.moves[l.count] = Move{from, to, info};
  }
}

void GenerateMoves(const Table& t, int32_t side, MoveList& list);
void GenerateEvasions(const Table& t, int32_t side, MoveList& list);
void GenerateCaptures(const Table& t, int32_t side, MoveList& list);

void GenerateLegalMoves(const Table& t, int32_t side, MoveList& list);

// The legal moves of t's side to move.
inline void LegalMovesInto(const Table& t, MoveList& list) { GenerateLegalMoves(t, t.side, list); }

// Whether m, promotion included, is a legal move of t's side to move.
bool IsLegalMove(const Table& t, const Move& m);

// The castlings the generators offer the side (its king on its home
// square, the rights kept, the squares between empty, none attacked).
enum : uint32_t { CASTLE_SHORT = 1, CASTLE_LONG = 2 };
uint32_t CastlingMoves(const Table& t, bool white);
