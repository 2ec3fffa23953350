#include "tablebase/index/piece_map.h"

#include "board/types.h"

void TbFillPieceMaps(const int32_t board[TB_MAP_CELLS], TbPieceMap& white, TbPieceMap& black) {
  for (int32_t cell = 0; cell < TB_MAP_CELLS; ++cell) {
    white[cell] = TB_NONE;
    black[cell] = TB_NONE;
    switch (board[cell]) {
      case W_PAWN: white[cell] = TB_PAWN; break;
      case W_KNIGHT: white[cell] = TB_KNIGHT; break;
      case W_BISHOP: white[cell] = TB_BISHOP; break;
      case W_ROOK: white[cell] = TB_ROOK; break;
      case W_QUEEN: white[cell] = TB_QUEEN; break;
      case W_KING: white[cell] = TB_KING; break;
      case B_PAWN: black[cell] = TB_PAWN; break;
      case B_KNIGHT: black[cell] = TB_KNIGHT; break;
      case B_BISHOP: black[cell] = TB_BISHOP; break;
      case B_ROOK: black[cell] = TB_ROOK; break;
      case B_QUEEN: black[cell] = TB_QUEEN; break;
      case B_KING: black[cell] = TB_KING; break;
      default: break;
    }
  }
}
