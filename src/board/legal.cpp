#include "board/attacks.h"
#include "board/movegen.h"
#include "board/squares.h"
#include "search/control.h"

void GenerateLegalMoves(const Table& t, int32_t side) {
  GenerateMoves(t, side);
  MoveList& l = *move_list;
  int i = 1;
  while (i <= l.count) {
    Table copy = t;
    copy.DoMove(l.moves[i].posFrom, l.moves[i].posTo, l.moves[i].posInfo);
    if (InCheck(copy, copy.side)) {
      // The last entry takes the illegal one's place and is tested there.
      l.moves[i] = l.moves[l.count];
      l.score[i] = l.score[l.count];
      --l.count;
    } else {
      ++i;
    }
  }
}

void Table::Perft(int32_t depth) {
  if (depth == 0) {
    ++TotalNodes;
    return;
  }
  MoveList list;
  move_list = &list;
  const int32_t in_check = InCheck(*this, side);
  if (in_check)
    GenerateEvasions(*this, side);
  else
    GenerateMoves(*this, side);

  UndoRecord rec;
  while (list.count > 0) {
    const Move m = list.moves[1];
    list.moves[1] = list.moves[list.count];
    list.score[1] = list.score[list.count];
    --list.count;
    MakeMove(m.posFrom, m.posTo, m.posInfo, rec);
    const int32_t k = side == 0 ? xywK : xybK;
    const int32_t mover = Array[m.posTo];
    const bool king_move = mover == W_KING || mover == B_KING;
    bool illegal;
    if (in_check) {
      if (king_move)
        illegal = InCheck(*this, side);
      else
        illegal = !aligned[m.posTo][k] || InCheck(*this, side);
    } else if (king_move || rec.ep_capture) {
      illegal = InCheck(*this, side);
    } else {
      illegal = aligned[m.posFrom][k] && IsKingAttackedThrough(*this, side, m.posFrom);
    }
    if (!illegal) {
      side ^= 1;
      Perft(depth - 1);
      side ^= 1;
    }
    TakeBack(rec);
  }
}
