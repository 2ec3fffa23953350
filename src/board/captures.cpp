/*
 * Fills move_list with one side's captures, promotions and en passant takes, resetting its count
 * first. Queens, rooks, knights, bishops, pawns and the king are visited in that order. Each sweep
 * sets the shared gen_from before adding moves, since AddSlider and AddMove take their origin from
 * it.
 */
#include "board/gen_common.h"

namespace {

template <bool White>
void PawnCaptures(const Table& t, int32_t s) {
  using P = gen::PawnSteps<White>;
  const int32_t* a = t.Array;
  gen_from = s;
  // The en passant take, when one exists, is listed before the pawn's other moves.
  if (const int32_t ep = gen::EnPassantTarget<White>(t, s)) AddMove(ep);
  if (P::BeforePromotion(s)) {
    // On the rank before promotion, a plain push that promotes is listed here too.
    if (a[s + P::kForward] == EMPTY) gen::AddPromotions(s, s + P::kForward, White);
    if (P::Enemy(a[s + P::kCaptureFirst])) gen::AddPromotions(s, s + P::kCaptureFirst, White);
    if (P::Enemy(a[s + P::kCaptureSecond])) gen::AddPromotions(s, s + P::kCaptureSecond, White);
  } else {
    if (P::Enemy(a[s + P::kCaptureFirst])) AddMove(s + P::kCaptureFirst);
    if (P::Enemy(a[s + P::kCaptureSecond])) AddMove(s + P::kCaptureSecond);
  }
}



}  // namespace


void GenerateCaptures(const Table& t, int32_t side) {
  move_list->count = 0;
  const bool white = side == 0;
  const u64 enemy = gen::OwnMen(t, !white);
  const u64 men = MenOf(t, !white), occupied = MenOf(t, white) | men;
  gen::ForEach(white ? t.WQuins : t.BQuins, [&](int32_t s) {
    gen_from = s;
    gen::AddSlider<false>(gen::kRookDirections, occupied, men, ~0ull);
    gen::AddSlider<false>(gen::kBishopDirections, occupied, men, ~0ull);
  });
  gen::ForEach(white ? t.WRook : t.BRook, [&](int32_t s) {
    gen_from = s;
    gen::AddSlider<false>(gen::kRookDirections, occupied, men, ~0ull);
  });
  gen::ForEach(white ? t.WKnight : t.BKnight, [&](int32_t s) { gen::AddTargets(s, knight_attacks[s] & enemy); });
  gen::ForEach(white ? t.WBishop : t.BBishop, [&](int32_t s) {
    gen_from = s;
    gen::AddSlider<false>(gen::kBishopDirections, occupied, men, ~0ull);
  });
  // Only pawns that can take, promote or take en passant have moves here;
  // they are visited in the same order as all pawns would be.
  if (white) {
    // Squares from which a white pawn can take: an enemy on bit 20 (e6) gives 29 (f5) and 27 (d5).
    // The masks drop bits that wrapped onto the far file.
    const u64 takers = ((men << 9) & ~FILE_A_BITS) | ((men << 7) & ~FILE_H_BITS);
    const u64 last_rows = 0xFFFFull, ep_row = t.ep_possible == 1 ? 0xFFull << 24 : 0;
    gen::ForEach(t.WPawns & (takers | last_rows | ep_row), [&](int32_t s) { PawnCaptures<true>(t, s); });
  } else {
    const u64 takers = ((men >> 7) & ~FILE_A_BITS) | ((men >> 9) & ~FILE_H_BITS);
    const u64 last_rows = 0xFFFFull << 48, ep_row = t.ep_possible == 1 ? 0xFFull << 32 : 0;
    gen::ForEach(t.BPawns & (takers | last_rows | ep_row), [&](int32_t s) { PawnCaptures<false>(t, s); });
  }
  // A zero square from KingFrom adds no king captures.
  if (const int32_t k = gen::KingFrom(t, white)) gen::AddTargets(k, king_attacks[k] & enemy);
}
