// Constant tables of the piece terms.
#pragma once
#include <array>

#include "eval/pst.h"

namespace eval_detail {
constexpr int32_t Square(char file, int rank) { return 21 + 10 * (8 - rank) + (file - 'a'); }

// White's outposts on files c-f, ranks 5 down to 2.
inline constexpr int32_t WHITE_OUTPOSTS[4][4] = {
    {6, 8, 8, 6},
    {12, 15, 15, 12},
    {15, 20, 20, 15},
    {8, 12, 12, 8},
};

constexpr std::array<std::array<int32_t, MAILBOX_CELLS>, 2> Outposts() {
  std::array<std::array<int32_t, MAILBOX_CELLS>, 2> t{};
  for (int r = 0; r < 4; ++r)
    for (int f = 0; f < 4; ++f) {
      const int32_t s = Square(static_cast<char>('c' + f), 5 - r);
      t[0][s] = WHITE_OUTPOSTS[r][f];
      t[1][RankMirror(s)] = WHITE_OUTPOSTS[r][f];
    }
  return t;
}
}  // namespace eval_detail

// Indexed by side, then mailbox square; 0 off the outpost squares.
inline constexpr std::array<std::array<int32_t, MAILBOX_CELLS>, 2> knight_outposts = eval_detail::Outposts();

// The tables of the evaluation by bit (0 = a8, row 0 = rank 8), indexed by
// side, then bit: the outposts again; the squares on a neighbour file in
// front of a man (toward rank 8 for White); the squares from which a pawn of
// the man's own colour defends him.
namespace eval_detail {
using BitTable = std::array<std::array<u64, 64>, 2>;

constexpr std::array<std::array<int32_t, 64>, 2> OutpostsByBit() {
  std::array<std::array<int32_t, 64>, 2> t{};
  for (int c = 0; c < 2; ++c)
    for (int b = 0; b < 64; ++b) t[c][b] = Outposts()[c][bit_to_square[b]];
  return t;
}

constexpr BitTable FrontSpans() {
  BitTable t{};
  for (int c = 0; c < 2; ++c)
    for (int b = 0; b < 64; ++b)
      for (int row = 0; row < 8; ++row)
        for (int col = (b & 7) - 1; col <= (b & 7) + 1; col += 2)
          if (col >= 0 && col < 8 && (c == 0 ? row < b / 8 : row > b / 8)) t[c][b] |= u64(1) << (8 * row + col);
  return t;
}

constexpr BitTable PawnDefenders() {
  BitTable t{};
  for (int c = 0; c < 2; ++c)
    for (int b = 0; b < 64; ++b) {
      const int row = b / 8 + (c == 0 ? 1 : -1);
      for (int col = (b & 7) - 1; col <= (b & 7) + 1; col += 2)
        if (row >= 0 && row < 8 && col >= 0 && col < 8) t[c][b] |= u64(1) << (8 * row + col);
    }
  return t;
}
}  // namespace eval_detail

inline constexpr std::array<std::array<int32_t, 64>, 2> outposts_by_bit = eval_detail::OutpostsByBit();
inline constexpr eval_detail::BitTable front_span = eval_detail::FrontSpans();
inline constexpr eval_detail::BitTable pawn_defenders = eval_detail::PawnDefenders();

// Indexed by the king distance of a queen; only distances below 5 score.
inline constexpr int32_t queen_distance_bonus[10] = {0, 90, 30, 20, 10, 5, 4, 3, 2, 1};
