#include "eval/eval.h"

// Built from the constant positional data rather than in place, so that a
// second call cannot add the material twice.
void InitPieceSquareTables() {
  static constexpr PstSet positional = PositionalTables();
  static constexpr int32_t material[PST_KINDS] = {PAWN_VALUE, KNIGHT_VALUE, BISHOP_VALUE, ROOK_VALUE,
                                                  QUEEN_VALUE, 0, 0};
  for (int k = 0; k < PST_KINDS; ++k)
    for (int i = 0; i < 120; ++i) piece_square_tables[PstRow(0, k)][i] = positional[k][i] + material[k];
  for (int k = 0; k < PST_KINDS; ++k)
    for (int i = 0; i < 120; ++i)
      piece_square_tables[PstRow(1, k)][i] = piece_square_tables[PstRow(0, k)][RankMirror(i)];
}
