/*
 * Fills the mask, attack and alignment tables over a mailbox of 12 rows of 10 cells, where bit i
 * of a bitboard is cell 21 + 10*(i/8) + i%8. InitAttackTables must run before InitAlignedTables,
 * and within it the masks come first, because every other table is built from square_mask, whose
 * border cells stay 0.
 */
#include "board/squares.h"

#include <cstdlib>

const char* const square_names[MAILBOX_CELLS] = {
    "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ",
    "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ",
    "  ", "a8", "b8", "c8", "d8", "e8", "f8", "g8", "h8", "  ",
    "  ", "a7", "b7", "c7", "d7", "e7", "f7", "g7", "h7", "  ",
    "  ", "a6", "b6", "c6", "d6", "e6", "f6", "g6", "h6", "  ",
    "  ", "a5", "b5", "c5", "d5", "e5", "f5", "g5", "h5", "  ",
    "  ", "a4", "b4", "c4", "d4", "e4", "f4", "g4", "h4", "  ",
    "  ", "a3", "b3", "c3", "d3", "e3", "f3", "g3", "h3", "  ",
    "  ", "a2", "b2", "c2", "d2", "e2", "f2", "g2", "h2", "  ",
    "  ", "a1", "b1", "c1", "d1", "e1", "f1", "g1", "h1", "  ",
    "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ",
    "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ",
};


namespace {

void InitMasks() {
  for (int s = 0; s < MAILBOX_CELLS; ++s) {
    knight_attacks[s] = 0;
    king_attacks[s] = 0;
    square_mask[s] = 0;
  }
  // Border cells keep a zero mask, so a step that leaves the board adds nothing to any table built
  // below.
  for (int i = 0; i < 64; ++i) square_mask[bit_to_square[i]] = u64(1) << i;
  for (int i = 0; i < 64; ++i) bit_mask[i] = square_mask[bit_to_square[i]];
  light_squares = dark_squares = 0;
  for (int i = 0; i < 64; ++i) {
    int s = bit_to_square[i];
    // a8 has file 1 and rank 0, an odd sum, so it goes to light_squares.
    if ((square_file[s] + square_rank[s]) % 2 == 1)
      light_squares |= bit_mask[i];
    else
      dark_squares |= bit_mask[i];
  }
}

// The slider tables, walked out on the mailbox: each direction from each
// square until the border.
void InitSliderTables() {
  static const int32_t straight[4] = {1, -1, 10, -10};
  static const int32_t diagonal[4] = {9, -9, 11, -11};
  for (int a = 0; a < 64; ++a) {
    rook_lines[a] = bishop_lines[a] = 0;
    for (int b = 0; b < 64; ++b) between[a][b] = ray_through[a][b] = 0;
  }
  for (int a = 0; a < 64; ++a) {
    const int32_t from = bit_to_square[a];
    for (int d = 0; d < 8; ++d) {
      const int32_t step = d < 4 ? straight[d] : diagonal[d - 4];
      u64 ray = 0;
      for (int32_t s = from + step; square_rules::OnBoard(s); s += step) ray |= square_mask[s];
      (d < 4 ? rook_lines : bishop_lines)[a] |= ray;
      slider_rays[d][a] = ray;
      u64 passed = 0;
      for (int32_t s = from + step; square_rules::OnBoard(s); s += step) {
        const int b = square_bit[s];
        // passed holds the squares already walked. With a on a1 and d = 0 (step +1), b = d1 gets
        // between = b1|c1 and ray_through = b1 to h1.
        between[a][b] = passed;
        ray_through[a][b] = ray;
        passed |= square_mask[s];
      }
    }
  }
}

}  // namespace

void InitAttackTables() {
  InitMasks();
  static const int knight_steps[8] = {21, 19, 8, 12, -21, -19, -8, -12};
  static const int king_steps[8] = {10, -10, 11, 1, -1, -11, -9, 9};
  // Border cells in 21..98 are filled too. Steps of at most 21 keep every target inside the 120
  // cells, and off-board targets add a zero mask, so a knight on a8 (21) keeps only b6 (42) and c7
  // (33).
  for (int s = 21; s <= 98; ++s) {
    for (int d : knight_steps) knight_attacks[s] |= square_mask[s + d];
    for (int d : king_steps) king_attacks[s] |= square_mask[s + d];
  }
  InitSliderTables();
}

void InitAlignedTables() {
  for (int a = 0; a < MAILBOX_CELLS; ++a) {
    aligned_bits[a] = 0;
    for (int b = 0; b < MAILBOX_CELLS; ++b) {
      int diff = std::abs(a - b);
      // The differences 21, 19, 8 and 12 are a knight's jump; between board squares the border
      // columns stop them from wrapping across an edge.
      aligned[a][b] = a != b && (square_file[a] == square_file[b] || square_rank[a] == square_rank[b] ||
                                 square_diag_a1h8[a] == square_diag_a1h8[b] ||
                                 square_diag_a8h1[a] == square_diag_a8h1[b] || diff == 21 || diff == 19 ||
                                 diff == 8 || diff == 12);
      if (aligned[a][b]) aligned_bits[a] |= square_mask[b];
    }
  }
}
