// The leaves of the legal move tree, counted on the position in place. The
// side to move's legality tests use what they can read off the board: a man
// that is not the king and takes no pawn en passant can only uncover its
// king along the line from the king through its square.
#include "board/attacks.h"
#include "board/colour.h"
#include "board/leaf_count.h"
#include "board/movegen.h"
#include "board/squares.h"

namespace {

// An en-passant capture: a pawn's diagonal step onto an empty square.
template <bool White>
inline bool IsEnPassant(const Table& t, const Move& m) {
  return t.Array[m.posFrom] == Colour<White>::PAWN && t.Array[m.posTo] == EMPTY && ((m.posFrom - m.posTo) & 1);
}

// On the last ply out of check, a move that is neither a king move nor en
// passant: whether it uncovers the king, from the board's cells alone, with
// the man shifted there and back instead of the move made.
template <bool White>
inline bool UncoversKing(Table& t, const Move& m) {
  using C = Colour<White>;
  if (!aligned[m.posFrom][C::King(t)]) return false;
  const int32_t code = t.Array[m.posFrom];
  const int32_t victim = t.Array[m.posTo];
  t.Array[m.posFrom] = EMPTY;
  t.Array[m.posTo] = code;
  const bool exposed = IsKingAttackedThrough(t, C::SIDE, m.posFrom);
  t.Array[m.posFrom] = code;
  t.Array[m.posTo] = victim;
  return exposed;
}

// With the move made: whether it left the own king attacked. Out of check
// only king moves and en passant need the full test; in check a man's move
// must land on a line with the king to help at all.
template <bool White>
inline bool LeftInCheck(const Table& t, const Move& m, const UndoRecord& rec, bool in_check) {
  using C = Colour<White>;
  const int32_t king = C::King(t);
  const bool king_move = t.Array[m.posTo] == C::KING;
  if (in_check) return (!king_move && !aligned[m.posTo][king]) || InCheck(t, C::SIDE);
  if (king_move || rec.ep_capture) return InCheck(t, C::SIDE);
  return aligned[m.posFrom][king] && IsKingAttackedThrough(t, C::SIDE, m.posFrom);
}

template <bool White>
u64 Leaves(Table& t, int32_t depth) {
  using C = Colour<White>;
  if (depth == 0) return 1;
  const bool in_check = InCheck(t, C::SIDE) != 0;
  // The last ply out of check is counted from the attack sets.
  if (depth == 1 && !in_check && C::HasKing(t)) return CountLegalMovesOutOfCheck(t);
  MoveList list;
  if (in_check)
    GenerateEvasions(t, C::SIDE, list);
  else
    GenerateMoves(t, C::SIDE, list);

  u64 leaves = 0;
  UndoRecord rec;
  while (list.count > 0) {
    const Move m = list.moves[1];
    list.moves[1] = list.moves[list.count];
    list.score[1] = list.score[list.count];
    --list.count;
    if (depth == 1 && !in_check && t.Array[m.posFrom] != C::KING && !IsEnPassant<White>(t, m)) {
      if (!UncoversKing<White>(t, m)) ++leaves;
      continue;
    }
    t.MakeMove(m.posFrom, m.posTo, m.posInfo, rec);
    if (!LeftInCheck<White>(t, m, rec, in_check)) {
      if (depth == 1) {
        ++leaves;
      } else {
        t.side ^= 1;
        leaves += Leaves<!White>(t, depth - 1);
        t.side ^= 1;
      }
    }
    t.TakeBack(rec);
  }
  return leaves;
}

}  // namespace

u64 Table::Perft(int32_t depth) { return side == 0 ? Leaves<true>(*this, depth) : Leaves<false>(*this, depth); }
