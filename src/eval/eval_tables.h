// Constant tables of the piece terms.
#pragma once
#include <array>

#include "eval/pst.h"

namespace eval_detail {
constexpr int32_t Square(char file, int rank) { return 21 + 10 * (8 - rank) + (file - 'a'); }

// White's outposts on files c-f, ranks 5 down to 2.
inline constexpr int32_t kWhiteOutposts[4][4] = {
    {6, 8, 8, 6},
    {12, 15, 15, 12},
    {15, 20, 20, 15},
    {8, 12, 12, 8},
};

constexpr std::array<std::array<int32_t, 120>, 2> Outposts() {
  std::array<std::array<int32_t, 120>, 2> t{};
  for (int r = 0; r < 4; ++r)
    for (int f = 0; f < 4; ++f) {
      const int32_t s = Square(static_cast<char>('c' + f), 5 - r);
      t[0][s] = kWhiteOutposts[r][f];
      t[1][RankMirror(s)] = kWhiteOutposts[r][f];
    }
  return t;
}
}  // namespace eval_detail

// Indexed by side, then mailbox square; 0 off the outpost squares.
inline constexpr std::array<std::array<int32_t, 120>, 2> knight_outposts = eval_detail::Outposts();

// Indexed by the king distance of a queen; only distances below 5 score.
inline constexpr int32_t queen_distance_bonus[10] = {0, 90, 30, 20, 10, 5, 4, 3, 2, 1};
