#include "board/gen_common.h"

namespace {

inline void AddCaptureRays(const Table& t, const int32_t (&steps)[4]) {
  const int32_t enemy = w_figure(t.Array[gen_from]) ? B_FIGURE : W_FIGURE;
  for (int32_t step : steps) {
    int32_t s = gen_from + step;
    while (t.Array[s] == EMPTY) s += step;
    if (t.Array[s] & enemy) AddMove(s);
  }
}

void WhitePawn(const Table& t, int32_t s) {
  const int32_t* a = t.Array;
  gen_from = s;
  if (t.ep_possible == 1 && s >= 51 && s <= 58 && (t.ep_square - s == 1 || s - t.ep_square == 1))
    AddMove(t.ep_square - 10);
  if (s < 39) {
    if (a[s - 10] == EMPTY) gen::AddPromotions(s, s - 10, true);
    if (b_figure(a[s - 9])) gen::AddPromotions(s, s - 9, true);
    if (b_figure(a[s - 11])) gen::AddPromotions(s, s - 11, true);
  } else {
    if (b_figure(a[s - 9])) AddMove(s - 9);
    if (b_figure(a[s - 11])) AddMove(s - 11);
  }
}

void BlackPawn(const Table& t, int32_t s) {
  const int32_t* a = t.Array;
  gen_from = s;
  if (t.ep_possible == 1 && s >= 61 && s <= 68 && (t.ep_square - s == 1 || s - t.ep_square == 1))
    AddMove(t.ep_square + 10);
  if (s < 81) {
    if (w_figure(a[s + 9])) AddMove(s + 9);
    if (w_figure(a[s + 11])) AddMove(s + 11);
  } else {
    if (a[s + 10] == EMPTY) gen::AddPromotions(s, s + 10, false);
    if (w_figure(a[s + 9])) gen::AddPromotions(s, s + 9, false);
    if (w_figure(a[s + 11])) gen::AddPromotions(s, s + 11, false);
  }
}

const int32_t kRookSteps[4] = {1, -1, 10, -10};
const int32_t kBishopSteps[4] = {9, -9, 11, -11};

}  // namespace

void AddRookCaptures(const Table& t) { AddCaptureRays(t, kRookSteps); }
void AddBishopCaptures(const Table& t) { AddCaptureRays(t, kBishopSteps); }

void GenerateCaptures(const Table& t, int32_t side) {
  move_list->count = 0;
  const bool white = side == 0;
  const u64 enemy = gen::OwnMen(t, !white);
  gen::ForEach(white ? t.WQuins : t.BQuins, [&](int32_t s) {
    gen_from = s;
    AddRookCaptures(t);
    AddBishopCaptures(t);
  });
  gen::ForEach(white ? t.WRook : t.BRook, [&](int32_t s) {
    gen_from = s;
    AddRookCaptures(t);
  });
  gen::ForEach(white ? t.WKnight : t.BKnight, [&](int32_t s) { gen::AddTargets(s, knight_attacks[s] & enemy); });
  gen::ForEach(white ? t.WBishop : t.BBishop, [&](int32_t s) {
    gen_from = s;
    AddBishopCaptures(t);
  });
  if (white)
    gen::ForEach(t.WPawns, [&](int32_t s) { WhitePawn(t, s); });
  else
    gen::ForEach(t.BPawns, [&](int32_t s) { BlackPawn(t, s); });
  if (const int32_t k = gen::KingFrom(t, white)) gen::AddTargets(k, king_attacks[k] & enemy);
}
