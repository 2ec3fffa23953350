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
  if (by_white) {
    if ((t.Array[s + 11] | t.Array[s + 9]) & pawn_king) return 1;
    if (knight_attacks[s] & t.WKnight) return 1;
    if ((king_attacks[s] & square_mask[t.xywK]) && HasKing(t, 0)) return 1;
  } else {
    if ((t.Array[s - 11] | t.Array[s - 9]) & pawn_king) return 1;
    if (knight_attacks[s] & t.BKnight) return 1;
    if ((king_attacks[s] & square_mask[t.xybK]) && HasKing(t, 1)) return 1;
  }
  // Sliders: only those on a line with s, and only when nothing stands between.
  const int32_t b = square_bit[s];
  const u64 straight_men = by_white ? (t.WRook | t.WQuins) : (t.BRook | t.BQuins);
  const u64 diagonal_men = by_white ? (t.WBishop | t.WQuins) : (t.BBishop | t.BQuins);
  u64 sliders = (straight_men & rook_lines[b]) | (diagonal_men & bishop_lines[b]);
  if (sliders == 0) return 0;
  const u64 occupied = MenOf(t, true) | MenOf(t, false);
  for (; sliders; sliders &= sliders - 1)
    if ((between[b][BitScanForward(sliders)] & occupied) == 0) return 1;
  return 0;
}

int32_t InCheck(const Table& t, int32_t side) {
  if (!HasKing(t, side)) return 0;
  return side == 0 ? IsSquareAttacked(t, t.xywK, 0) : IsSquareAttacked(t, t.xybK, 1);
}

namespace {

// The scan reads the cells, which a caller may have changed without the
// bitboards; the bitboards only rule out lines that hold no slider at all.
inline int32_t AttackedThrough(const Table& t, int32_t k, int32_t attackers_white, int32_t q) {
  const int32_t kb = square_bit[k], qb = square_bit[q];
  const u64 ray = ray_through[kb][qb];
  const bool straight_line = (rook_lines[kb] & bit_mask[qb]) != 0;
  const u64 sliders = attackers_white ? (straight_line ? t.WRook : t.WBishop) | t.WQuins
                                      : (straight_line ? t.BRook : t.BBishop) | t.BQuins;
  if ((ray & sliders) == 0) return 0;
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
