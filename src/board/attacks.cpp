#include "board/attacks.h"

#include "board/squares.h"

namespace {

// First cell from s along step that is not empty.
inline int32_t Scan(const Table& t, int32_t s, int32_t step) {
  do s += step;
  while (t.Array[s] == EMPTY);
  return t.Array[s];
}

}  // namespace

int32_t IsSquareAttacked(const Table& t, int32_t s, int32_t by_white) {
  const int32_t pawn_king = by_white ? W_PAWN_KING : B_PAWN_KING;
  const int32_t straight = by_white ? W_ROOK_QUEEN : B_ROOK_QUEEN;
  const int32_t diagonal = by_white ? W_BISHOP_QUEEN : B_BISHOP_QUEEN;
  if (by_white) {
    if ((t.Array[s + 11] | t.Array[s + 9]) & pawn_king) return 1;
    if (knight_attacks[s] & t.WKnight) return 1;
    if ((king_attacks[s] & square_mask[t.xywK]) && HasKing(t, 0)) return 1;
  } else {
    if ((t.Array[s - 11] | t.Array[s - 9]) & pawn_king) return 1;
    if (knight_attacks[s] & t.BKnight) return 1;
    if ((king_attacks[s] & square_mask[t.xybK]) && HasKing(t, 1)) return 1;
  }
  const int32_t rs = square_rank[s], fs = square_file[s];
  for (u64 b = by_white ? (t.WRook | t.WQuins) : (t.BRook | t.BQuins); b; b &= b - 1) {
    const int32_t p = bit_to_square[BitScanForward(b)];
    if (square_file[p] == fs) {
      if (Scan(t, s, rs >= square_rank[p] ? -10 : 10) & straight) return 1;
    } else if (square_rank[p] == rs) {
      if (Scan(t, s, fs >= square_file[p] ? -1 : 1) & straight) return 1;
    }
  }
  for (u64 b = by_white ? (t.WBishop | t.WQuins) : (t.BBishop | t.BQuins); b; b &= b - 1) {
    const int32_t p = bit_to_square[BitScanForward(b)];
    if (square_diag_a1h8[p] == square_diag_a1h8[s]) {
      if (Scan(t, s, rs >= square_rank[p] ? -9 : 9) & diagonal) return 1;
    } else if (square_diag_a8h1[p] == square_diag_a8h1[s]) {
      if (Scan(t, s, rs >= square_rank[p] ? -11 : 11) & diagonal) return 1;
    }
  }
  return 0;
}

int32_t InCheck(const Table& t, int32_t side) {
  if (!HasKing(t, side)) return 0;
  return side == 0 ? IsSquareAttacked(t, t.xywK, 0) : IsSquareAttacked(t, t.xybK, 1);
}

namespace {

inline int32_t AttackedThrough(const Table& t, int32_t k, int32_t attackers_white, int32_t q) {
  const int32_t straight = attackers_white ? W_ROOK_QUEEN : B_ROOK_QUEEN;
  const int32_t diagonal = attackers_white ? W_BISHOP_QUEEN : B_BISHOP_QUEEN;
  if (square_file[k] == square_file[q]) return (Scan(t, k, square_rank[k] >= square_rank[q] ? -10 : 10) & straight) != 0;
  if (square_rank[k] == square_rank[q]) return (Scan(t, k, square_file[k] >= square_file[q] ? -1 : 1) & straight) != 0;
  if (square_diag_a1h8[k] == square_diag_a1h8[q])
    return (Scan(t, k, square_rank[k] >= square_rank[q] ? -9 : 9) & diagonal) != 0;
  if (square_diag_a8h1[k] == square_diag_a8h1[q])
    return (Scan(t, k, square_rank[k] >= square_rank[q] ? -11 : 11) & diagonal) != 0;
  return 0;
}

}  // namespace

int32_t IsAttackedThroughSquare(const Table& t, int32_t k, int32_t attackers_white, int32_t q) {
  return AttackedThrough(t, k, attackers_white, q);
}

int32_t IsKingAttackedThrough(const Table& t, int32_t side, int32_t square) {
  if (!HasKing(t, side)) return 0;
  return side == 0 ? AttackedThrough(t, t.xywK, 0, square) : AttackedThrough(t, t.xybK, 1, square);
}
