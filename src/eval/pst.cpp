#include "eval/eval.h"

// Built from the constant positional data rather than in place, so that a
// second call cannot add the material twice.
void InitPieceSquareTables() {
  static constexpr PstSet positional = PositionalTables();
  static constexpr int32_t material[PST_KINDS] = {PAWN_VALUE, KNIGHT_VALUE, BISHOP_VALUE, ROOK_VALUE,
                                                  QUEEN_VALUE, 0, 0};
  for (int k = 0; k < PST_KINDS; ++k)
    for (int i = 0; i < MAILBOX_CELLS; ++i) piece_square_tables[PstRow(0, k)][i] = positional[k][i] + material[k];
  for (int k = 0; k < PST_KINDS; ++k)
    for (int i = 0; i < MAILBOX_CELLS; ++i)
      piece_square_tables[PstRow(1, k)][i] = piece_square_tables[PstRow(0, k)][RankMirror(i)];
  for (int row = 0; row < 2 * PST_KINDS; ++row)
    for (int b = 0; b < 64; ++b) pst_by_bit[row][b] = piece_square_tables[row][bit_to_square[b]];
}
