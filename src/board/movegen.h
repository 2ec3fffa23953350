// Move generators. Each fills the list that `move_list` names, which every
// caller points at its own list right before generating. Men are visited
// lowest bit first (a8 toward h1), and that order decides which of equally
// ordered moves the search tries first.
#pragma once
#include "board/table.h"

extern MoveList* move_list;
extern int32_t gen_from;

// Appends {from, to, info}; a full list takes no more moves.
inline void AddMove(int32_t from, int32_t to, int32_t info) {
  MoveList& l = *move_list;
  if (l.count < MAX_MOVES) {
    ++l.count;
    l.moves[l.count] = Move{from, to, info};
  }
}

// A plain move of the man on gen_from.
inline void AddMove(int32_t to) { AddMove(gen_from, to, 0); }

void GenerateMoves(const Table& t, int32_t side);
void GenerateEvasions(const Table& t, int32_t side);
void GenerateCaptures(const Table& t, int32_t side);

void GenerateLegalMoves(const Table& t, int32_t side);

// The legal moves of t's side to move, filled into list from empty; the
// current list is left as it was.
void LegalMovesInto(const Table& t, MoveList& list);

// Whether m, promotion included, is a legal move of t's side to move; the
// current list is left as it was.
bool IsLegalMove(const Table& t, const Move& m);

// The castlings the generators offer the side (its king on its home
// square, the rights kept, the squares between empty, none attacked).
enum : uint32_t { CASTLE_SHORT = 1, CASTLE_LONG = 2 };
uint32_t CastlingMoves(const Table& t, bool white);
