#include "board/attacks.h"
#include "board/gen_common.h"


namespace {

template <bool White>
void PawnMoves(const Table& t, int32_t s) {
  using P = gen::PawnSteps<White>;
  const int32_t* a = t.Array;
  gen_from = s;
  if (P::OnStartRank(s) && a[s + P::kForward] == EMPTY && a[s + 2 * P::kForward] == EMPTY)
    AddMove(s + 2 * P::kForward);
  if (const int32_t ep = gen::EnPassantTarget<White>(t, s)) AddMove(ep);
  if (P::BeforePromotion(s)) {
    if (a[s + P::kForward] == EMPTY) gen::AddPromotions(s, s + P::kForward, White);
    if (P::Enemy(a[s + P::kCaptureFirst])) gen::AddPromotions(s, s + P::kCaptureFirst, White);
    if (P::Enemy(a[s + P::kCaptureSecond])) gen::AddPromotions(s, s + P::kCaptureSecond, White);
  } else {
    if (a[s + P::kForward] == EMPTY) AddMove(s + P::kForward);
    if (P::Enemy(a[s + P::kCaptureFirst])) AddMove(s + P::kCaptureFirst);
    if (P::Enemy(a[s + P::kCaptureSecond])) AddMove(s + P::kCaptureSecond);
  }
}


}  // namespace


void GenerateMoves(const Table& t, int32_t side) {
  move_list->count = 0;
  const bool white = side == 0;
  const u64 own = gen::OwnMen(t, white);
  const u64 enemy = MenOf(t, !white), occupied = MenOf(t, white) | enemy;
  gen::ForEach(white ? t.WQuins : t.BQuins, [&](int32_t s) {
    gen_from = s;
    gen::AddSlider<true>(gen::kRookDirections, occupied, enemy, ~0ull);
    gen::AddSlider<true>(gen::kBishopDirections, occupied, enemy, ~0ull);
  });
  gen::ForEach(white ? t.WRook : t.BRook, [&](int32_t s) {
    gen_from = s;
    gen::AddSlider<true>(gen::kRookDirections, occupied, enemy, ~0ull);
  });
  gen::ForEach(white ? t.WKnight : t.BKnight, [&](int32_t s) { gen::AddTargets(s, knight_attacks[s] & ~own); });
  gen::ForEach(white ? t.WBishop : t.BBishop, [&](int32_t s) {
    gen_from = s;
    gen::AddSlider<true>(gen::kBishopDirections, occupied, enemy, ~0ull);
  });
  if (white)
    gen::ForEach(t.WPawns, [&](int32_t s) { PawnMoves<true>(t, s); });
  else
    gen::ForEach(t.BPawns, [&](int32_t s) { PawnMoves<false>(t, s); });
  if (const int32_t k = gen::KingFrom(t, white)) {
    gen::AddTargets(k, king_attacks[k] & ~own);
    const uint32_t castling = CastlingMoves(t, white);
    const int32_t home = white ? SQ_E1 : SQ_E8;
    if (castling & CASTLE_SHORT) gen::Add(home, home + 2, 0);
    if (castling & CASTLE_LONG) gen::Add(home, home - 2, 0);
  }
}

uint32_t CastlingMoves(const Table& t, bool white) {
  const int32_t* a = t.Array;
  const int32_t base = white ? SQ_A1 : SQ_A8;  // the back rank's a-file square
  const int32_t rook = white ? W_ROOK : B_ROOK;
  // A side's own check test and the test of attacks on it take its number.
  const int32_t side = white ? 0 : 1;
  if (gen::KingFrom(t, white) != base + 4) return 0;
  uint32_t moves = 0;
  if ((white ? t.wRokirK : t.bRokirK) == 0 && a[base + 5] == EMPTY && a[base + 6] == EMPTY && a[base + 7] == rook &&
      !InCheck(t, side) && !IsSquareAttacked(t, base + 5, side) && !IsSquareAttacked(t, base + 6, side))
    moves |= CASTLE_SHORT;
  if ((white ? t.wRokirB : t.bRokirB) == 0 && a[base + 3] == EMPTY && a[base + 2] == EMPTY && a[base + 1] == EMPTY &&
      a[base] == rook && !InCheck(t, side) && !IsSquareAttacked(t, base + 3, side) && !IsSquareAttacked(t, base + 2, side))
    moves |= CASTLE_LONG;
  return moves;
}
