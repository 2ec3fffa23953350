#include "board/gen_common.h"

namespace {

inline void AddFilteredRays(const Table& t, const int32_t (&steps)[4]) {
  const bool white = w_figure(t.Array[gen_from]);
  const int32_t enemy = white ? B_FIGURE : W_FIGURE;
  const int32_t* line = aligned[white ? t.xywK : t.xybK];
  for (int32_t step : steps) {
    int32_t s = gen_from + step;
    for (; t.Array[s] == EMPTY; s += step)
      if (line[s]) AddMove(s);
    if (line[s] && (t.Array[s] & enemy)) AddMove(s);
  }
}

inline void AddIf(const int32_t* line, int32_t to) {
  if (line[to]) AddMove(to);
}

inline void AddPromotionsIf(const int32_t* line, int32_t from, int32_t to, bool white) {
  if (line[to]) gen::AddPromotions(from, to, white);
}

void WhitePawn(const Table& t, int32_t s, const int32_t* line) {
  const int32_t* a = t.Array;
  gen_from = s;
  if (s >= 81 && a[s - 10] == EMPTY && a[s - 20] == EMPTY) AddIf(line, s - 20);
  if (t.ep_possible == 1 && s >= 51 && s <= 58 && (t.ep_square - s == 1 || s - t.ep_square == 1))
    AddMove(t.ep_square - 10);
  if (s < 39) {
    if (a[s - 10] == EMPTY) AddPromotionsIf(line, s, s - 10, true);
    if (b_figure(a[s - 9])) AddPromotionsIf(line, s, s - 9, true);
    if (b_figure(a[s - 11])) AddPromotionsIf(line, s, s - 11, true);
  } else {
    if (a[s - 10] == EMPTY) AddIf(line, s - 10);
    if (b_figure(a[s - 9])) AddIf(line, s - 9);
    if (b_figure(a[s - 11])) AddIf(line, s - 11);
  }
}

void BlackPawn(const Table& t, int32_t s, const int32_t* line) {
  const int32_t* a = t.Array;
  gen_from = s;
  if (s < 39 && a[s + 10] == EMPTY && a[s + 20] == EMPTY) AddIf(line, s + 20);
  if (t.ep_possible == 1 && s >= 61 && s <= 68 && (t.ep_square - s == 1 || s - t.ep_square == 1))
    AddMove(t.ep_square + 10);
  if (s < 81) {
    if (a[s + 10] == EMPTY) AddIf(line, s + 10);
    if (w_figure(a[s + 9])) AddIf(line, s + 9);
    if (w_figure(a[s + 11])) AddIf(line, s + 11);
  } else {
    if (a[s + 10] == EMPTY) AddPromotionsIf(line, s, s + 10, false);
    if (w_figure(a[s + 9])) AddPromotionsIf(line, s, s + 9, false);
    if (w_figure(a[s + 11])) AddPromotionsIf(line, s, s + 11, false);
  }
}

const int32_t kRookSteps[4] = {1, -1, 10, -10};
const int32_t kBishopSteps[4] = {9, -9, 11, -11};

}  // namespace

void AddRookEvasions(const Table& t) { AddFilteredRays(t, kRookSteps); }
void AddBishopEvasions(const Table& t) { AddFilteredRays(t, kBishopSteps); }

void GenerateEvasions(const Table& t, int32_t side) {
  move_list->count = 0;
  const bool white = side == 0;
  const u64 own = gen::OwnMen(t, white);
  const int32_t* line = aligned[white ? t.xywK : t.xybK];
  gen::ForEach(white ? t.WQuins : t.BQuins, [&](int32_t s) {
    gen_from = s;
    AddRookEvasions(t);
    AddBishopEvasions(t);
  });
  gen::ForEach(white ? t.WRook : t.BRook, [&](int32_t s) {
    gen_from = s;
    AddRookEvasions(t);
  });
  gen::ForEach(white ? t.WBishop : t.BBishop, [&](int32_t s) {
    gen_from = s;
    AddBishopEvasions(t);
  });
  auto knights = [&] {
    gen::ForEach(white ? t.WKnight : t.BKnight, [&](int32_t s) { gen::AddTargets(s, knight_attacks[s] & ~own); });
  };
  auto king = [&] {
    if (const int32_t k = gen::KingFrom(t, white)) gen::AddTargets(k, king_attacks[k] & ~own);
  };
  if (white) {
    gen::ForEach(t.WPawns, [&](int32_t s) { WhitePawn(t, s, line); });
    knights();
    king();
  } else {
    gen::ForEach(t.BPawns, [&](int32_t s) { BlackPawn(t, s, line); });
    king();
    knights();
  }
}
