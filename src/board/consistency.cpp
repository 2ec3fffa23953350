/*
 * Checks a Table's redundant records against each other and aborts on the first mismatch, after
 * naming it on stderr. Cells off the board must hold 0. On each board square, each of the ten
 * piece bitboards must have its bit set exactly when the cell holds that code. The count of
 * occupied board squares must equal Kol_figur, and both king squares must lie on the board.
 */
#include <cstdio>
#include <cstdlib>

#include "board/squares.h"
#include "board/table.h"

void ConsistencyFault(const char* what) {
  std::fprintf(stderr, "Table consistency check failed: %s\n", what);
  std::abort();
}

void Table::CheckConsistency() const {
  const struct {
    int32_t code;
    u64 board;
  } kinds[10] = {{W_PAWN, WPawns},   {W_KNIGHT, WKnight}, {W_BISHOP, WBishop}, {W_ROOK, WRook},
                 {W_QUEEN, WQuins},  {B_PAWN, BPawns},    {B_KNIGHT, BKnight}, {B_BISHOP, BBishop},
                 {B_ROOK, BRook},    {B_QUEEN, BQuins}};
  int men = 0;
  for (int s = 0; s < MAILBOX_CELLS; ++s) {
    const int32_t c = Array[s];
    if (!IsBoardSquare(s)) {
      if (c != 0) ConsistencyFault("border cell changed");
      continue;
    }
    for (const auto& k : kinds) {
      // Both directions fail: a bit without its code, or a code without its bit. Two boards
      // claiming one square fail too, since the cell can match only one code.
      const bool bit = (k.board & square_mask[s]) != 0;
      if (bit != (c == k.code)) ConsistencyFault("bitboard and board disagree");
    }
    if (c == EMPTY) continue;
    if (!w_figure(c) && !b_figure(c)) ConsistencyFault("unknown code on the board");
    ++men;
  }
  if (men != Kol_figur) ConsistencyFault("men count");
  if (!IsBoardSquare(xywK) || !IsBoardSquare(xybK)) ConsistencyFault("king square off the board");
}
