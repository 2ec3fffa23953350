#include "board/attacks.h"
#include "board/gen_common.h"


namespace {

inline void AddRays(const Table& t, const int32_t (&steps)[4]) {
  const int32_t enemy = w_figure(t.Array[gen_from]) ? B_FIGURE : W_FIGURE;
  for (int32_t step : steps) {
    int32_t s = gen_from + step;
    for (; t.Array[s] == EMPTY; s += step) AddMove(s);
    if (t.Array[s] & enemy) AddMove(s);
  }
}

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

void WhiteCastling(const Table& t) {
  const int32_t* a = t.Array;
  if (t.wRokirK == 0 && a[SQ_F1] == EMPTY && a[SQ_G1] == EMPTY && a[SQ_H1] == W_ROOK && !InCheck(t, 0) &&
      !IsSquareAttacked(t, SQ_F1, 0) && !IsSquareAttacked(t, SQ_G1, 0))
    gen::Add(SQ_E1, SQ_G1, 0);
  if (t.wRokirB == 0 && a[SQ_D1] == EMPTY && a[SQ_C1] == EMPTY && a[SQ_B1] == EMPTY && a[SQ_A1] == W_ROOK &&
      !InCheck(t, 0) && !IsSquareAttacked(t, SQ_D1, 0) && !IsSquareAttacked(t, SQ_C1, 0))
    gen::Add(SQ_E1, SQ_C1, 0);
}

void BlackCastling(const Table& t) {
  const int32_t* a = t.Array;
  if (t.bRokirK == 0 && a[SQ_F8] == EMPTY && a[SQ_G8] == EMPTY && a[SQ_H8] == B_ROOK && !InCheck(t, 1) &&
      !IsSquareAttacked(t, SQ_F8, 1) && !IsSquareAttacked(t, SQ_G8, 1))
    gen::Add(SQ_E8, SQ_G8, 0);
  if (t.bRokirB == 0 && a[SQ_D8] == EMPTY && a[SQ_C8] == EMPTY && a[SQ_B8] == EMPTY && a[SQ_A8] == B_ROOK &&
      !InCheck(t, 1) && !IsSquareAttacked(t, SQ_D8, 1) && !IsSquareAttacked(t, SQ_C8, 1))
    gen::Add(SQ_E8, SQ_C8, 0);
}


inline void AddRookMoves(const Table& t) { AddRays(t, gen::kRookSteps); }
inline void AddBishopMoves(const Table& t) { AddRays(t, gen::kBishopSteps); }

}  // namespace


void GenerateMoves(const Table& t, int32_t side) {
  move_list->count = 0;
  const bool white = side == 0;
  const u64 own = gen::OwnMen(t, white);
  gen::ForEach(white ? t.WQuins : t.BQuins, [&](int32_t s) {
    gen_from = s;
    AddRookMoves(t);
    AddBishopMoves(t);
  });
  gen::ForEach(white ? t.WRook : t.BRook, [&](int32_t s) {
    gen_from = s;
    AddRookMoves(t);
  });
  gen::ForEach(white ? t.WKnight : t.BKnight, [&](int32_t s) { gen::AddTargets(s, knight_attacks[s] & ~own); });
  gen::ForEach(white ? t.WBishop : t.BBishop, [&](int32_t s) {
    gen_from = s;
    AddBishopMoves(t);
  });
  if (white)
    gen::ForEach(t.WPawns, [&](int32_t s) { PawnMoves<true>(t, s); });
  else
    gen::ForEach(t.BPawns, [&](int32_t s) { PawnMoves<false>(t, s); });
  if (const int32_t k = gen::KingFrom(t, white)) {
    gen::AddTargets(k, king_attacks[k] & ~own);
    if (white && k == SQ_E1) WhiteCastling(t);
    if (!white && k == SQ_E8) BlackCastling(t);
  }
}
