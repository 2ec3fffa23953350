#include "board/keys.h"
#include "board/squares.h"
#include "board/table.h"
#include "board/game_history.h"

void Table::ClearBoard() {
  for (int s = 0; s < 120; ++s) Array[s] = IsBoardSquare(s) ? EMPTY : 0;
  WKnight = BKnight = WRook = BRook = WBishop = BBishop = WQuins = BQuins = WPawns = BPawns = 0;
  Kol_figur = 0;
  hash_lock = hash_index = pawn_hash = 0;
  ep_possible = 0;
  wRokirB = wRokirK = bRokirB = bRokirK = 1;
}

void Table::SetStartPosition() {
  static const int32_t back_black[8] = {B_ROOK, B_KNIGHT, B_BISHOP, B_QUEEN, B_KING, B_BISHOP, B_KNIGHT, B_ROOK};
  static const int32_t back_white[8] = {W_ROOK, W_KNIGHT, W_BISHOP, W_QUEEN, W_KING, W_BISHOP, W_KNIGHT, W_ROOK};
  ClearBoard();
  side = 0;
  for (int f = 0; f < 8; ++f) {
    Array[SQ_A8 + f] = back_black[f];
    Array[31 + f] = B_PAWN;
    Array[81 + f] = W_PAWN;
    Array[SQ_A1 + f] = back_white[f];
  }
  xywK = SQ_E1;
  xybK = SQ_E8;
  ClearGameHistory();
  Kol_figur = 32;
  wRokirB = wRokirK = bRokirB = bRokirK = 0;
  for (int f = 0; f < 8; ++f) {
    BPawns |= square_mask[31 + f];
    WPawns |= square_mask[81 + f];
  }
  WRook = square_mask[SQ_A1] | square_mask[SQ_H1];
  WKnight = square_mask[SQ_B1] | square_mask[SQ_G1];
  WBishop = square_mask[SQ_C1] | square_mask[SQ_F1];
  WQuins = square_mask[SQ_D1];
  BRook = square_mask[SQ_A8] | square_mask[SQ_H8];
  BKnight = square_mask[SQ_B8] | square_mask[SQ_G8];
  BBishop = square_mask[SQ_C8] | square_mask[SQ_F8];
  BQuins = square_mask[SQ_D8];
  hash_lock = ComputeHashLock(*this);
  hash_index = ComputeHashIndex(*this);
}

int32_t Table::CountPieces(int32_t s) const {
  return s == 0 ? PopCount(WKnight | WBishop | WRook | WQuins) : PopCount(BKnight | BBishop | BRook | BQuins);
}
