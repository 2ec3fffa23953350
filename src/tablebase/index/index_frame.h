// The routine behind every index function, fixed at compile time by the
// class's men (piece-map kinds, strongest first, for the side the class
// names first and for the other side) and by which side the table has on move.
//
// It finds the kings and men (the class's White king and men, then its
// Black ones), folds every square around the king of the side to move, and
// numbers the position in two parts. The leading group goes through an
// enumerator with the king pair: the side to move's men; if it has none,
// the other side's pawns seen from Black; if there are none either, the bare
// king pair. Every other man, in the order found, adds a place of a
// mixed-radix number below the leading value. A piece is valued by its
// square less the squares below it held by the kings, the leading group,
// every pawn and the pieces numbered before it; a pawn by its slot on the
// pawn ranks less the pawns numbered before it on lower squares. Like men
// of one side share a place as an unordered set, each valued as if the
// others were absent, and a single man is numbered before such a set even
// where the set holds the higher place.
// So some numbers stand for placements no position has (a pawn and a piece
// on one square, or a check); no legal position maps to them.
//
// The en-passant argument is ignored: the engine never asks for the
// en-passant part of the tables with a pawn on each side.
#pragma once
#include <cstdint>
#include <utility>

#include "tablebase/index/board_tables.h"
#include "tablebase/index/enumerator_core.h"
#include "tablebase/index/fold.h"
#include "tablebase/index/group_number.h"
#include "tablebase/index/piece_map.h"

constexpr int32_t TB_PAWN_SQUARES = 48;
constexpr int32_t TB_FIRST_PAWN_SQUARE = 8;
constexpr int32_t TB_SQUARES_BESIDE_KINGS = 62;

// One side's men besides its king, piece-map kinds strongest first.
template <int32_t... Kinds>
struct TbMen {
  static constexpr int32_t count = sizeof...(Kinds);
  static constexpr int32_t kinds[count > 0 ? count : 1] = {Kinds...};
  static constexpr bool Ordered() {
    for (int32_t m = 0; m < count; ++m)
      if (kinds[m] < TB_PAWN || kinds[m] > TB_QUEEN || (m > 0 && kinds[m] > kinds[m - 1])) return false;
    return true;
  }
  static_assert(Ordered(), "men are pawns to queens, strongest first");
};

namespace tb_frame {

enum Lead : int32_t { MOVING_MEN, OTHER_PAWNS, KING_PAIR };

// How one class and side to move is numbered. Men are numbered 0..men-1 in
// the order found: the class's White men, then its Black men.
struct Plan {
  int32_t white_men = 0;
  int32_t men = 0;
  int32_t kind[TB_MAX_MEN_BESIDE_KINGS] = {};
  bool pawns = false;
  int32_t k1_slot = 0, k2_slot = 0;  // places of the kings in the square list
  Lead lead = KING_PAIR;
  bool flip = false;
  int32_t lead_count = 0;
  int32_t lead_man[TB_MAX_MEN_BESIDE_KINGS] = {};
  int32_t lead_kind[TB_MAX_MEN_BESIDE_KINGS] = {};  // enumeration kinds
  int32_t rest_count = 0;
  int32_t rest_man[TB_MAX_MEN_BESIDE_KINGS] = {};
  uint32_t below[TB_MAX_MEN_BESIDE_KINGS] = {};  // per rest man: the men whose squares it skips
  int32_t run_length[TB_MAX_MEN_BESIDE_KINGS] = {};  // per rest man opening a run of like men, else 0
  uint32_t run_range[TB_MAX_MEN_BESIDE_KINGS] = {};  // values of that run
  uint32_t rest_range = 1;  // values of the whole rest
};

constexpr int32_t Bits(uint32_t mask) {
  int32_t n = 0;
  for (; mask != 0; mask &= mask - 1) ++n;
  return n;
}

constexpr Plan MakePlan(int32_t side, const int32_t* white, int32_t white_count, const int32_t* black,
                        int32_t black_count) {
  Plan p;
  p.white_men = white_count;
  p.men = white_count + black_count;
  int32_t owner[TB_MAX_MEN_BESIDE_KINGS] = {};
  for (int32_t m = 0; m < p.men; ++m) {
    p.kind[m] = m < white_count ? white[m] : black[m - white_count];
    owner[m] = m < white_count ? 0 : 1;
    if (p.kind[m] == TB_PAWN) p.pawns = true;
  }
  p.k1_slot = side == 0 ? 0 : white_count + 1;
  p.k2_slot = side == 0 ? white_count + 1 : 0;

  // Leading group.
  const int32_t moving_men = side == 0 ? white_count : black_count;
  bool in_lead[TB_MAX_MEN_BESIDE_KINGS] = {};
  for (int32_t m = 0; m < p.men; ++m) {
    const bool take = moving_men > 0 ? owner[m] == side : owner[m] != side && p.kind[m] == TB_PAWN;
    if (!take) continue;
    in_lead[m] = true;
    p.lead_man[p.lead_count] = m;
    p.lead_kind[p.lead_count] = moving_men > 0 ? p.kind[m] : static_cast<int32_t>(tb_enum::p);
    ++p.lead_count;
  }
  p.lead = moving_men > 0 ? MOVING_MEN : (p.lead_count > 0 ? OTHER_PAWNS : KING_PAIR);
  bool lead_pawn = false;
  for (int32_t g = 0; g < p.lead_count; ++g) lead_pawn = lead_pawn || p.kind[p.lead_man[g]] == TB_PAWN;
  p.flip = side == 1 && lead_pawn;

  // The rest, in the order found; a run is consecutive like men of a side
  // and takes one place, the first run the highest.
  int32_t run_start[TB_MAX_MEN_BESIDE_KINGS] = {}, runs = 0;
  for (int32_t m = 0; m < p.men; ++m)
    if (!in_lead[m]) p.rest_man[p.rest_count++] = m;
  for (int32_t r = 0; r < p.rest_count;) {
    const int32_t m = p.rest_man[r];
    int32_t length = 1;
    while (r + length < p.rest_count && p.kind[p.rest_man[r + length]] == p.kind[m] &&
           owner[p.rest_man[r + length]] == owner[m])
      ++length;
    p.run_length[r] = length;
    run_start[runs++] = r;
    r += length;
  }

  // Numbering order decides which squares a man skips. It is the order
  // found, except that lone men come before every run of like men, wherever
  // the runs sit among the places. With two bishops and a knight against a
  // lone king that is to move, the knight (lower place, numbered first)
  // skips only the kings' squares; the bishops skip his as well.
  int32_t numbered_at[TB_MAX_MEN_BESIDE_KINGS] = {};  // per rest position: its run's turn
  int32_t turn = 0;
  for (int32_t pass = 0; pass < 2; ++pass)
    for (int32_t g = 0; g < runs; ++g) {
      const int32_t r = run_start[g];
      if ((p.run_length[r] > 1) != (pass == 1)) continue;
      for (int32_t i = r; i < r + p.run_length[r]; ++i) numbered_at[i] = turn;
      ++turn;
    }

  for (int32_t g = 0; g < runs; ++g) {
    const int32_t r = run_start[g];
    const int32_t m = p.rest_man[r];
    for (int32_t i = r; i < r + p.run_length[r]; ++i) {
      uint32_t below = 0;
      for (int32_t o = 0; o < p.men; ++o) {
        if (o == p.rest_man[i]) continue;
        bool numbered_before = in_lead[o];
        for (int32_t j = 0; j < p.rest_count; ++j)
          numbered_before = numbered_before || (p.rest_man[j] == o && numbered_at[j] < numbered_at[i]);
        const bool skips = p.kind[m] == TB_PAWN ? numbered_before && p.kind[o] == TB_PAWN
                                                : numbered_before || p.kind[o] == TB_PAWN;
        if (skips) below |= 1u << o;
      }
      p.below[i] = below;
    }
    const uint32_t one_range =
        (p.kind[m] == TB_PAWN ? TB_PAWN_SQUARES : TB_SQUARES_BESIDE_KINGS) - Bits(p.below[r]);
    p.run_range[r] = tb_group::Choose(one_range, p.run_length[r]);
    p.rest_range *= p.run_range[r];
  }
  return p;
}

template <int32_t SIDE, typename WhiteMen, typename BlackMen>
struct ClassPlan {
  static_assert(SIDE == 0 || SIDE == 1, "side 0 or 1");
  static_assert(WhiteMen::count + BlackMen::count >= 1 && WhiteMen::count + BlackMen::count <= TB_MAX_MEN_BESIDE_KINGS,
                "one to three men besides the kings");
  static constexpr Plan value = MakePlan(SIDE, WhiteMen::kinds, WhiteMen::count, BlackMen::kinds, BlackMen::count);
  static_assert(value.lead != KING_PAIR || !value.pawns, "the bare king pair leads only without pawns");
};

template <typename Men>
inline void FindMen(TbPieceMap& map, int32_t* squares) {
  for (int32_t m = 0; m < Men::count; ++m) {
    const int32_t kind = Men::kinds[m];
    if (m == 0 || Men::kinds[m - 1] != kind)
      squares[m] = Men::count == 1 ? TbFindOne(map, kind) : TbFindFirst(map, kind);
    else if (m == 1 || Men::kinds[m - 2] != kind)
      squares[m] = TbFindSecond(map, kind);
    else
      squares[m] = TbFindThird(map, kind);
  }
}

// Place of man m in the square list, after the king of its side.
constexpr int32_t SlotOf(const Plan& p, int32_t m) { return 1 + m + (m >= p.white_men ? 1 : 0); }

template <typename P, size_t... I>
inline uint32_t LeadingValue(const int32_t* squares, std::index_sequence<I...>) {
  constexpr const Plan& plan = P::value;
  const int32_t k1 = squares[plan.k1_slot], k2 = squares[plan.k2_slot];
  if constexpr (plan.lead == KING_PAIR) {
    return static_cast<uint32_t>(tb_king_pairs_462[k1][k2]);
  } else {
    const int32_t group[] = {squares[SlotOf(plan, plan.lead_man[I])]...};
    return TbEnumerateGroup<!plan.pawns, plan.flip, plan.lead_kind[I]...>(k1, group, k2);
  }
}

}  // namespace tb_frame

template <int32_t SIDE, typename WhiteMen, typename BlackMen>
uint32_t TbIndex(TbPieceMap& first_men, TbPieceMap& second_men, int32_t ep, int32_t invert) {
  (void)ep;
  using ClassPlan = tb_frame::ClassPlan<SIDE, WhiteMen, BlackMen>;
  static constexpr tb_frame::Plan plan = ClassPlan::value;
  constexpr int32_t SLOTS = 2 + WhiteMen::count + BlackMen::count;
  constexpr int32_t BLACK_KING = 1 + WhiteMen::count;

  // Find: the class's White king and men, then its Black king and men.
  int32_t squares[SLOTS];
  squares[0] = TbFindKing(first_men);
  tb_frame::FindMen<WhiteMen>(first_men, squares + 1);
  squares[BLACK_KING] = TbFindKing(second_men);
  tb_frame::FindMen<BlackMen>(second_men, squares + BLACK_KING + 1);

  TbFold<plan.pawns>(squares, plan.k1_slot, plan.k2_slot, invert);

  const uint32_t lead = tb_frame::LeadingValue<ClassPlan>(squares, std::make_index_sequence<plan.lead_count>());

  // The rest: one mixed-radix number, the first run in the highest place.
  int32_t man_square[TB_MAX_MEN_BESIDE_KINGS] = {};
  for (int32_t m = 0; m < plan.men; ++m) man_square[m] = squares[tb_frame::SlotOf(plan, m)];
  uint32_t rest = 0;
  for (int32_t r = 0; r < plan.rest_count; r += plan.run_length[r]) {
    uint32_t value[TB_MAX_MEN_BESIDE_KINGS];
    for (int32_t i = 0; i < plan.run_length[r]; ++i) {
      const int32_t s = man_square[plan.rest_man[r + i]];
      const bool pawn = plan.kind[plan.rest_man[r + i]] == TB_PAWN;
      int32_t v = pawn ? s - TB_FIRST_PAWN_SQUARE : s - (squares[0] < s) - (squares[BLACK_KING] < s);
      for (int32_t o = 0; o < plan.men; ++o)
        if ((plan.below[r + i] >> o) & 1u) v -= man_square[o] < s;
      value[i] = static_cast<uint32_t>(v);
    }
    uint32_t number;
    if (plan.run_length[r] == 1)
      number = value[0];
    else if (plan.run_length[r] == 2)
      number = tb_group::SetNumber<2>(value);
    else
      number = tb_group::SetNumber<3>(value);
    rest = rest * plan.run_range[r] + number;
  }
  return lead * plan.rest_range + rest;
}

// Both index functions of a class: [0] its White to move, [1] its Black.
struct TbIndexPair {
  TbIndexFn fn[2];
};
template <typename WhiteMen, typename BlackMen>
constexpr TbIndexPair TbIndexFunctionsOf() {
  return {{&TbIndex<0, WhiteMen, BlackMen>, &TbIndex<1, WhiteMen, BlackMen>}};
}

// Names both index functions of a class: TbIndexW_<name> and TbIndexB_<name>.
#define TB_INDEX_FUNCTIONS(name, ...)                                  \
  inline constexpr auto& TbIndexW_##name = TbIndex<0, __VA_ARGS__>; \
  inline constexpr auto& TbIndexB_##name = TbIndex<1, __VA_ARGS__>;
