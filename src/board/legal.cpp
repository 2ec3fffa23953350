#include "board/attacks.h"
#include "board/leaf_count.h"
#include "board/movegen.h"
#include "board/squares.h"

void GenerateLegalMoves(const Table& t, int32_t side, MoveList& list) {
  GenerateMoves(t, side, list);
  int i = 1;
  while (i <= list.count) {
    Table copy = t;
    copy.DoMove(list.moves[i].posFrom, list.moves[i].posTo, list.moves[i].posInfo);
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
  LegalMovesInto(t, legal);
  for (int32_t i = 1; i <= legal.count; ++i)
    if (legal.moves[i] == m) return true;
  return false;
}

namespace {

// An en-passant capture: a pawn's diagonal step onto an empty square.
inline bool IsEnPassant(const Table& t, const Move& m) {
  const int32_t code = t.Array[m.posFrom];
  const int32_t d = m.posFrom - m.posTo;
  return (code == W_PAWN || code == B_PAWN) && t.Array[m.posTo] == EMPTY && (d & 1);
}

}  // namespace

u32 Table::Perft(int32_t depth) {
  if (depth == 0) return 1;
  const int32_t in_check = InCheck(*this, side);
  // The last ply out of check is counted from the attack sets.
  if (depth == 1 && !in_check && HasKing(*this, side)) return CountLegalMovesOutOfCheck(*this);
  MoveList list;
  if (in_check)
    GenerateEvasions(*this, side, list);
  else
    GenerateMoves(*this, side, list);

  const int32_t k = side == 0 ? xywK : xybK;
  u32 leaves = 0;
  UndoRecord rec;
  while (list.count > 0) {
    const Move m = list.moves[1];
    list.moves[1] = list.moves[list.count];
    list.score[1] = list.score[list.count];
    --list.count;
    // On the last ply a move that is neither a king move nor en passant
    // is decided by the line test alone, which reads only the board's
    // cells: shift the man there and back instead of making the move.
    if (depth == 1 && !in_check) {
      const int32_t code = Array[m.posFrom];
      if (code != W_KING && code != B_KING && !IsEnPassant(*this, m)) {
        if (aligned[m.posFrom][k]) {
          const int32_t victim = Array[m.posTo];
          Array[m.posFrom] = EMPTY;
          Array[m.posTo] = code;
          const bool exposed = IsKingAttackedThrough(*this, side, m.posFrom);
          Array[m.posFrom] = code;
          Array[m.posTo] = victim;
          if (exposed) continue;
        }
        ++leaves;
        continue;
      }
    }
    MakeMove(m.posFrom, m.posTo, m.posInfo, rec);
    const int32_t king = side == 0 ? xywK : xybK;
    const int32_t mover = Array[m.posTo];
    const bool king_move = mover == W_KING || mover == B_KING;
    bool illegal;
    if (in_check) {
      if (king_move)
        illegal = InCheck(*this, side);
      else
        illegal = !aligned[m.posTo][king] || InCheck(*this, side);
    } else if (king_move || rec.ep_capture) {
      illegal = InCheck(*this, side);
    } else {
      illegal = aligned[m.posFrom][king] && IsKingAttackedThrough(*this, side, m.posFrom);
    }
    if (!illegal) {
      if (depth == 1) {
        ++leaves;
      } else {
        side ^= 1;
        leaves += Perft(depth - 1);
        side ^= 1;
      }
    }
    TakeBack(rec);
  }
  return leaves;
}
