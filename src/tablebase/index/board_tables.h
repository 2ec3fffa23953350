// Constant square tables of the tablebase code. Its squares run rank by
// rank from a1 up to h8 (8 * rank + file), the reverse of the board's
// bitboards, so the pawns of the side a table calls White move toward
// higher squares. Each table is computed here from its rule at compile time:
//   tb_mailbox_to_square  mailbox cell -> square (0 for border cells)
//   tb_file_mirror        XOR mask taking a square on files e-h to files a-d
//   tb_rank_flip          XOR mask by the invert flag: none, or top to bottom
//   tb_quadrant_mirror    XOR mask taking a square into a1-d4
//   tb_transpose          reflection in the a1-h8 diagonal
//   tb_in_triangle        the ten squares a1-d1-d4
//   tb_off_diagonal, tb_on_or_below_diagonal   place against a1-h8
//   tb_king_pairs_1806    [k1][k2] pair number for classes with pawns
//   tb_king_pairs_462     [k1][k2] pair number for classes without
// k1 is the king of the side to move after the fold, k2 the other one;
// TB_NO_PAIR marks kings that touch and placements the fold never leaves.
#pragma once
#include <array>
#include <cstdint>

#include "board/types.h"

constexpr int16_t TB_NO_PAIR = 4000;
constexpr int32_t TB_PAWN_PAIRS = 1806;
constexpr int32_t TB_PAWNLESS_PAIRS = 462;

namespace tb_square_rules {
constexpr int32_t File(int32_t s) { return s % 8; }
constexpr int32_t Rank(int32_t s) { return s / 8; }
constexpr int32_t Distance(int32_t a, int32_t b) {
  const int32_t df = File(a) > File(b) ? File(a) - File(b) : File(b) - File(a);
  const int32_t dr = Rank(a) > Rank(b) ? Rank(a) - Rank(b) : Rank(b) - Rank(a);
  return df > dr ? df : dr;
}
constexpr int32_t MailboxToSquare(int32_t cell) {
  const int32_t row = cell / 10, col = cell % 10;
  return row >= 2 && row <= 9 && col >= 1 && col <= 8 ? 8 * (9 - row) + (col - 1) : 0;
}
constexpr int32_t FileMirror(int32_t s) { return File(s) >= 4 ? 7 : 0; }
constexpr int32_t QuadrantMirror(int32_t s) { return (File(s) >= 4 ? 7 : 0) + (Rank(s) >= 4 ? 56 : 0); }
constexpr int32_t Transpose(int32_t s) { return 8 * File(s) + Rank(s); }
constexpr bool InTriangle(int32_t s) { return File(s) <= 3 && Rank(s) <= File(s); }
constexpr bool OffDiagonal(int32_t s) { return File(s) != Rank(s); }
constexpr bool OnOrBelowDiagonal(int32_t s) { return File(s) >= Rank(s); }

constexpr bool PawnPair(int32_t k1, int32_t k2) { return File(k1) <= 3 && Distance(k1, k2) > 1; }
constexpr bool PawnlessPair(int32_t k1, int32_t k2) {
  return InTriangle(k1) && Distance(k1, k2) > 1 && (OffDiagonal(k1) || OnOrBelowDiagonal(k2));
}

template <typename T, int N>
constexpr std::array<T, N> Make(int32_t (*rule)(int32_t)) {
  std::array<T, N> t{};
  for (int32_t s = 0; s < N; ++s) t[s] = static_cast<T>(rule(s));
  return t;
}
template <int N>
constexpr std::array<uint8_t, N> MakeFlags(bool (*rule)(int32_t)) {
  std::array<uint8_t, N> t{};
  for (int32_t s = 0; s < N; ++s) t[s] = rule(s) ? 1 : 0;
  return t;
}
// The valid pairs, numbered in square order of k1 and, within it, of k2.
constexpr std::array<std::array<int16_t, 64>, 64> MakeKingPairs(bool (*valid)(int32_t, int32_t)) {
  std::array<std::array<int16_t, 64>, 64> t{};
  int16_t next = 0;
  for (int32_t k1 = 0; k1 < 64; ++k1)
    for (int32_t k2 = 0; k2 < 64; ++k2) t[k1][k2] = valid(k1, k2) ? next++ : TB_NO_PAIR;
  return t;
}
}  // namespace tb_square_rules

inline constexpr std::array<int32_t, MAILBOX_CELLS> tb_mailbox_to_square =
    tb_square_rules::Make<int32_t, MAILBOX_CELLS>(tb_square_rules::MailboxToSquare);
inline constexpr std::array<int32_t, 64> tb_file_mirror = tb_square_rules::Make<int32_t, 64>(tb_square_rules::FileMirror);
inline constexpr std::array<int32_t, 2> tb_rank_flip = {0, 56};
inline constexpr std::array<int32_t, 64> tb_quadrant_mirror =
    tb_square_rules::Make<int32_t, 64>(tb_square_rules::QuadrantMirror);
inline constexpr std::array<int32_t, 64> tb_transpose = tb_square_rules::Make<int32_t, 64>(tb_square_rules::Transpose);
inline constexpr std::array<uint8_t, 64> tb_in_triangle = tb_square_rules::MakeFlags<64>(tb_square_rules::InTriangle);
inline constexpr std::array<uint8_t, 64> tb_off_diagonal = tb_square_rules::MakeFlags<64>(tb_square_rules::OffDiagonal);
inline constexpr std::array<uint8_t, 64> tb_on_or_below_diagonal =
    tb_square_rules::MakeFlags<64>(tb_square_rules::OnOrBelowDiagonal);
inline constexpr std::array<std::array<int16_t, 64>, 64> tb_king_pairs_1806 =
    tb_square_rules::MakeKingPairs(tb_square_rules::PawnPair);
inline constexpr std::array<std::array<int16_t, 64>, 64> tb_king_pairs_462 =
    tb_square_rules::MakeKingPairs(tb_square_rules::PawnlessPair);

static_assert(tb_king_pairs_1806[59][63] == TB_PAWN_PAIRS - 1, "last pawn-class pair is (d8, h8)");
static_assert(tb_king_pairs_462[27][63] == TB_PAWNLESS_PAIRS - 1, "last pawnless pair is (d4, h8)");
