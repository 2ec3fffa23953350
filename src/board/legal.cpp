/*
 * Keeps only legal moves: each generated move is made on a copy of the position, and the move is
 * dropped when the mover's king is then in check.
 */
#include "board/attacks.h"
#include "board/movegen.h"

void GenerateLegalMoves(const Table& t, int32_t side, MoveList& list) {
  GenerateMoves(t, side, list);
  // Lists are 1-based, running from 1 through count.
  int i = 1;
  while (i <= list.count) {
    Table copy = t;
    copy.DoMove(list.moves[i].posFrom, list.moves[i].posTo, list.moves[i].posInfo);
    // DoMove leaves side unchanged, so copy.side is still the mover.
    if (InCheck(copy, copy.side)) {
      // The last entry takes the illegal one's place and is tested there.
      list.moves[i] = list.moves[list.count];
      list.score[i] = list.score[list.count];
      --list.count;
    } else {
      ++i;
    }
  }
}

bool IsLegalMove(const Table& t, const Move& m) {
  MoveList legal;
  // Builds the whole legal list for each query, then looks for m by equality.
  LegalMovesInto(t, legal);
  for (int32_t i = 1; i <= legal.count; ++i)
    if (legal.moves[i] == m) return true;
  return false;
}
