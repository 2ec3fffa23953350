// Move generators. Each fills the list that `move_list` names, which every
// caller points at its own list right before generating. Men are visited
// lowest bit first (a8 toward h1), and that order decides which of equally
// ordered moves the search tries first.
#pragma once
#include "board/table.h"

extern MoveList* move_list;
extern int32_t gen_from;

// Appends {gen_from, to, 0}; a full list takes no more moves.
inline void AddMove(int32_t to) {
  MoveList& l = *move_list;
  if (l.count < MAX_MOVES) {
    ++l.count;
    l.moves[l.count] = Move{gen_from, to, 0};
  }
}

void GenerateMoves(const Table& t, int32_t side);
void GenerateEvasions(const Table& t, int32_t side);
void GenerateCaptures(const Table& t, int32_t side);

void GenerateLegalMoves(const Table& t, int32_t side);

// Whether m, promotion included, is a legal move of t's side to move; the
// current list is left as it was.
bool IsLegalMove(const Table& t, const Move& m);

// The castlings the generators offer the side (its king on its home
// square, the rights kept, the squares between empty, none attacked).
enum : uint32_t { CASTLE_SHORT = 1, CASTLE_LONG = 2 };
uint32_t CastlingMoves(const Table& t, bool white);
