/*
 * Fills move_list with candidate moves for a side whose king is in check. For men other than the
 * king, targets are kept only on the king's lines. Sliders filter through the bitboard keep, and
 * pawns through the cell table line. Knights and the king are limited only by their own men. The
 * order is queens, rooks, bishops, then White's pawns, knights and king, or Black's pawns, king
 * and knights. No move's legality is tested here.
 */
#include "board/gen_common.h"

namespace {

inline void AddIf(const int32_t* line, int32_t to) {
  if (line[to]) AddMove(to);
}

inline void AddPromotionsIf(const int32_t* line, int32_t from, int32_t to, bool white) {
  if (line[to]) gen::AddPromotions(from, to, white);
}

// Pawn moves onto the king's lines; an en-passant capture is always kept,
// since the pawn it takes may be the checking man.
template <bool White>
void PawnEvasions(const Table& t, int32_t s, const int32_t* line) {
  using P = gen::PawnSteps<White>;
  const int32_t* a = t.Array;
  gen_from = s;
  // A double step needs both the square passed and the target empty, and still has to land on the
  // king's line.
  if (P::OnStartRank(s) && a[s + P::kForward] == EMPTY && a[s + 2 * P::kForward] == EMPTY)
    AddIf(line, s + 2 * P::kForward);
  if (const int32_t ep = gen::EnPassantTarget<White>(t, s)) AddMove(ep);
  if (P::BeforePromotion(s)) {
    if (a[s + P::kForward] == EMPTY) AddPromotionsIf(line, s, s + P::kForward, White);
    if (P::Enemy(a[s + P::kCaptureFirst])) AddPromotionsIf(line, s, s + P::kCaptureFirst, White);
    if (P::Enemy(a[s + P::kCaptureSecond])) AddPromotionsIf(line, s, s + P::kCaptureSecond, White);
  } else {
    if (a[s + P::kForward] == EMPTY) AddIf(line, s + P::kForward);
    if (P::Enemy(a[s + P::kCaptureFirst])) AddIf(line, s + P::kCaptureFirst);
    if (P::Enemy(a[s + P::kCaptureSecond])) AddIf(line, s + P::kCaptureSecond);
  }
}



}  // namespace


void GenerateEvasions(const Table& t, int32_t side) {
  // The list is rebuilt from scratch. Each man's moves follow its square in gen_from, which every
  // loop below sets before adding.
  move_list->count = 0;
  const bool white = side == 0;
  const u64 own = gen::OwnMen(t, white);
  const int32_t king_square = white ? t.xywK : t.xybK;
  // line is indexed by cell, and a non-zero entry lets a pawn's move onto that square through
  // AddIf or AddPromotionsIf.
  const int32_t* line = aligned[king_square];
  // Sliders keep only the squares on a line with the king (or a knight's
  // jump from it), where a check can be blocked or its man taken.
  const u64 keep = aligned_bits[king_square];
  const u64 enemy = MenOf(t, !white), occupied = MenOf(t, white) | enemy;
  gen::ForEach(white ? t.WQuins : t.BQuins, [&](int32_t s) {
    gen_from = s;
    gen::AddSlider<true>(gen::kRookDirections, occupied, enemy, keep);
    gen::AddSlider<true>(gen::kBishopDirections, occupied, enemy, keep);
  });
  gen::ForEach(white ? t.WRook : t.BRook, [&](int32_t s) {
    gen_from = s;
    gen::AddSlider<true>(gen::kRookDirections, occupied, enemy, keep);
  });
  gen::ForEach(white ? t.WBishop : t.BBishop, [&](int32_t s) {
    gen_from = s;
    gen::AddSlider<true>(gen::kBishopDirections, occupied, enemy, keep);
  });
  auto knights = [&] {
    gen::ForEach(white ? t.WKnight : t.BKnight, [&](int32_t s) { gen::AddTargets(s, knight_attacks[s] & ~own); });
  };
  auto king = [&] {
    if (const int32_t k = gen::KingFrom(t, white)) gen::AddTargets(k, king_attacks[k] & ~own);
  };
  // The colours add pawns, knights and king in different orders, so moves from the same position
  // come out differently ordered for White and Black.
  if (white) {
    gen::ForEach(t.WPawns, [&](int32_t s) { PawnEvasions<true>(t, s, line); });
    knights();
    king();
  } else {
    gen::ForEach(t.BPawns, [&](int32_t s) { PawnEvasions<false>(t, s, line); });
    king();
    knights();
  }
}
