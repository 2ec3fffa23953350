// The symmetry fold shared by every index function. The squares of one
// position (kings and men, 0..63) are folded in place around k1, the king
// of the side to move: k1's unfolded square picks the mask, which is then
// applied to every square.
//   Classes with a pawn: the file mirror brings k1 to files a-d; invert
//   adds a top-to-bottom flip, so the side the class names first always
//   has its pawns heading the same way.
//   Pawnless classes: the quadrant mirror brings k1 into a1-d4, then the
//   transpose brings it into the triangle a1-d1-d4 with k2 on or below the
//   diagonal when k1 is on it. With both kings on the diagonal nothing more
//   is folded: a position and its reflection there are different entries.
#pragma once
#include <cstdint>

#include "tablebase/index/board_tables.h"

template <bool PAWNS, int32_t N>
inline void TbFold(int32_t (&squares)[N], int32_t k1_slot, int32_t k2_slot, int32_t invert) {
  if constexpr (PAWNS) {
    const int32_t mask = tb_file_mirror[squares[k1_slot]] ^ tb_rank_flip[invert != 0];
    for (int32_t& s : squares) s ^= mask;
  } else {
    const int32_t mask = tb_quadrant_mirror[squares[k1_slot]];
    for (int32_t& s : squares) s ^= mask;
    const int32_t k1 = squares[k1_slot], k2 = squares[k2_slot];
    if (!(tb_in_triangle[k1] && (tb_off_diagonal[k1] || tb_on_or_below_diagonal[k2])))
      for (int32_t& s : squares) s = tb_transpose[s];
  }
}
