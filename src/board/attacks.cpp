#include "board/attacks.h"

#include "board/squares.h"

namespace {

// First cell from s along step that is not empty.
inline int32_t Scan(const Table& t, int32_t s, int32_t step) {
  do s += step;
  while (t.Array[s] == EMPTY);
  return t.Array[s];
}

// Whether one of the sliders on lines through square bit b reaches it:
// nothing stands between. Kept out of line so that the tests before it
// take no registers.
[[gnu::noinline]] int32_t AnyUnblocked(const Table& t, int32_t b, u64 sliders) {
  const u64 occupied = Colour<true>::Men(t) | Colour<false>::Men(t);
  for (; sliders; sliders &= sliders - 1)
    if ((between[b][BitScanForward(sliders)] & occupied) == 0) return 1;
  return 0;
}

// Whether the men of colour A attack square s.
template <bool A>
int32_t AttackedBy(const Table& t, int32_t s) {
  using C = Colour<A>;
  // A pawn (or king) attacks s from the rank behind it, on either side.
  if ((t.Array[s - C::FORWARD + 1] | t.Array[s - C::FORWARD - 1]) & C::PAWN_KING) return 1;
  if (knight_attacks[s] & C::Knights(t)) return 1;
  if ((king_attacks[s] & square_mask[C::King(t)]) && C::HasKing(t)) return 1;
  // Sliders: only those on a line with s.
  const int32_t b = square_bit[s];
  const u64 sliders =
      ((C::Rooks(t) | C::Queens(t)) & rook_lines[b]) | ((C::Bishops(t) | C::Queens(t)) & bishop_lines[b]);
  return sliders ? AnyUnblocked(t, b, sliders) : 0;
}

template <bool White>
int32_t Checked(const Table& t) {
  using C = Colour<White>;
  return C::HasKing(t) ? AttackedBy<!White>(t, C::King(t)) : 0;
}

// The scan reads the cells, which a caller may have changed without the
// bitboards; the bitboards only rule out lines that hold no slider of A.
template <bool A>
int32_t AttackedThrough(const Table& t, int32_t k, int32_t q) {
  using C = Colour<A>;
  const int32_t kb = square_bit[k], qb = square_bit[q];
  const u64 ray = ray_through[kb][qb];
  const bool straight_line = (rook_lines[kb] & bit_mask[qb]) != 0;
  const u64 sliders = (straight_line ? C::Rooks(t) : C::Bishops(t)) | C::Queens(t);
  if ((ray & sliders) == 0) return 0;
  if (square_file[k] == square_file[q])
    return (Scan(t, k, square_rank[k] >= square_rank[q] ? -10 : 10) & C::ROOK_QUEEN) != 0;
  if (square_rank[k] == square_rank[q])
    return (Scan(t, k, square_file[k] >= square_file[q] ? -1 : 1) & C::ROOK_QUEEN) != 0;
  if (square_diag_a1h8[k] == square_diag_a1h8[q])
    return (Scan(t, k, square_rank[k] >= square_rank[q] ? -9 : 9) & C::BISHOP_QUEEN) != 0;
  if (square_diag_a8h1[k] == square_diag_a8h1[q])
    return (Scan(t, k, square_rank[k] >= square_rank[q] ? -11 : 11) & C::BISHOP_QUEEN) != 0;
  return 0;
}

template <bool White>
int32_t KingAttackedThrough(const Table& t, int32_t q) {
  using C = Colour<White>;
  return C::HasKing(t) ? AttackedThrough<!White>(t, C::King(t), q) : 0;
}

}  // namespace

int32_t IsSquareAttacked(const Table& t, int32_t s, int32_t by_white) {
  return by_white ? AttackedBy<true>(t, s) : AttackedBy<false>(t, s);
}

int32_t InCheck(const Table& t, int32_t side) { return side == 0 ? Checked<true>(t) : Checked<false>(t); }

int32_t IsAttackedThroughSquare(const Table& t, int32_t k, int32_t attackers_white, int32_t q) {
  return attackers_white ? AttackedThrough<true>(t, k, q) : AttackedThrough<false>(t, k, q);
}

int32_t IsKingAttackedThrough(const Table& t, int32_t side, int32_t square) {
  return side == 0 ? KingAttackedThrough<true>(t, square) : KingAttackedThrough<false>(t, square);
}
