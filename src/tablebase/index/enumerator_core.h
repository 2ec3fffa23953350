// The one routine behind every enumerator: it numbers a king pair together
// with a group of one to three men of the side to move (or, with kind p,
// of the other side), fixed at compile time by the group's enumeration
// kinds (strongest first), the pair numbering (the one for classes with
// pawns, or the pawnless one) and whether the ranks are mirrored first.
//
// A man is valued by where his square ranks among those open to his kind,
// k1's square dropped from the count; the group's value is a mixed-radix
// number of its runs of like men (like men as an unordered set, sorted by
// the routine), a run of like men taking the higher place. The result is
// the pair's base offset plus that value. Men must stand on allowed
// squares, off both kings, like men on different squares.
#pragma once
#include <cstdint>

#include "tablebase/index/board_tables.h"
#include "tablebase/index/enumeration.h"
#include "tablebase/index/group_number.h"

constexpr int32_t TB_RANK_MIRROR = 56;
constexpr int32_t TB_GROUP_MAX = 3;

template <bool PAWNLESS, int32_t... Kinds>
inline const uint32_t* TbGroupBase() {
  constexpr int32_t kinds[] = {Kinds...};
  constexpr int32_t men = sizeof...(Kinds);
  static_assert(men >= 1 && men <= TB_GROUP_MAX, "groups of one to three men");
  if constexpr (men == 1) {
    return PAWNLESS ? tb_base1_pawnless[kinds[0]] : tb_base1[kinds[0]];
  } else if constexpr (men == 2) {
    return PAWNLESS ? tb_base2_pawnless[kinds[0]][kinds[1]] : tb_base2[kinds[0]][kinds[1]];
  } else {
    return PAWNLESS ? tb_base3_pawnless[kinds[0]][kinds[1]][kinds[2]] : tb_base3[kinds[0]][kinds[1]][kinds[2]];
  }
}

template <bool PAWNLESS, bool FLIP, int32_t... Kinds>
inline uint32_t TbEnumerateGroup(int32_t k1, const int32_t* men, int32_t k2) {
  constexpr int32_t count = sizeof...(Kinds);
  constexpr int32_t kinds[] = {Kinds...};
  constexpr tb_group::Runs runs = tb_group::RunsLikeFirst(kinds, count);

  int32_t squares[count];
  for (int32_t m = 0; m < count; ++m) squares[m] = men[m];
  if constexpr (FLIP) {
    k1 ^= TB_RANK_MIRROR;
    k2 ^= TB_RANK_MIRROR;
    for (int32_t& s : squares) s ^= TB_RANK_MIRROR;
  }
  const int32_t pair = PAWNLESS ? tb_king_pairs_462[k1][k2] : tb_king_pairs_1806[k1][k2];

  // Ordinals with k1's square taken out, and each kind's range.
  uint32_t value[TB_GROUP_MAX] = {};
  uint32_t range[TB_GROUP_MAX] = {};
  for (int32_t m = 0; m < count; ++m) {
    const uint8_t* ordinals = tb_square_ordinals[kinds[m]] + k2 * 64;
    const uint32_t k1_allowed = ordinals[k1] != TB_NOT_ALLOWED ? 1 : 0;
    value[m] = ordinals[squares[m]] - (k1_allowed != 0 && squares[m] > k1 ? 1 : 0);
    range[m] = tb_square_counts[kinds[m]][k2] - k1_allowed;
  }

  uint32_t v = 0;
  for (int32_t r = 0; r < runs.count; ++r) {
    const int32_t first = runs.start[r];
    uint32_t number;
    if (runs.length[r] == 1)
      number = value[first];
    else if (runs.length[r] == 2)
      number = tb_group::SetNumber<2>(value + first);
    else
      number = tb_group::SetNumber<3>(value + first);
    v = v * tb_group::Choose(range[first], runs.length[r]) + number;
  }
  return TbGroupBase<PAWNLESS, Kinds...>()[pair] + v;
}

template <bool PAWNLESS, bool FLIP, int32_t X>
uint32_t TbEnumOne(int32_t k1, int32_t s, int32_t k2) {
  const int32_t men[] = {s};
  return TbEnumerateGroup<PAWNLESS, FLIP, X>(k1, men, k2);
}
template <bool PAWNLESS, bool FLIP, int32_t X, int32_t Y>
uint32_t TbEnumTwo(int32_t k1, int32_t s1, int32_t s2, int32_t k2) {
  const int32_t men[] = {s1, s2};
  return TbEnumerateGroup<PAWNLESS, FLIP, X, Y>(k1, men, k2);
}
template <bool PAWNLESS, bool FLIP, int32_t X, int32_t Y, int32_t Z>
uint32_t TbEnumThree(int32_t k1, int32_t s1, int32_t s2, int32_t s3, int32_t k2) {
  const int32_t men[] = {s1, s2, s3};
  return TbEnumerateGroup<PAWNLESS, FLIP, X, Y, Z>(k1, men, k2);
}
