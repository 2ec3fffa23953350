/*
 * Sets up and edits the board. Each man put or taken updates four things together: the mailbox
 * cell, his colour's bitboard (kings have none and keep their square instead), the man count and
 * the position keys. ClearBoard has to come first, because PutMan only toggles the keys and count
 * from whatever they already hold.
 */
#include "board/game_history.h"
#include "board/keys.h"
#include "board/pieces.h"
#include "board/squares.h"
#include "board/table.h"

void Table::ClearBoard() {
  for (int s = 0; s < MAILBOX_CELLS; ++s) Array[s] = IsBoardSquare(s) ? EMPTY : 0;
  WKnight = BKnight = WRook = BRook = WBishop = BBishop = WQuins = BQuins = WPawns = BPawns = 0;
  Kol_figur = 0;
  hash_lock = hash_index = pawn_hash = 0;
  ep_possible = 0;
  // Every castling flag is set to 1 here, and SetStartPosition sets them back to 0 once the men
  // stand.
  wRokirB = wRokirK = bRokirB = bRokirK = 1;
}

void Table::SetStartPosition() {
  static const int32_t back_black[8] = {B_ROOK, B_KNIGHT, B_BISHOP, B_QUEEN, B_KING, B_BISHOP, B_KNIGHT, B_ROOK};
  static const int32_t back_white[8] = {W_ROOK, W_KNIGHT, W_BISHOP, W_QUEEN, W_KING, W_BISHOP, W_KNIGHT, W_ROOK};
  ClearBoard();
  side = 0;
  for (int f = 0; f < 8; ++f) {
    PutMan(back_black[f], SQ_A8 + f);
    // Mailbox cells 31 to 38 are rank 7 and cells 81 to 88 are rank 2.
    PutMan(B_PAWN, 31 + f);
    PutMan(W_PAWN, 81 + f);
    PutMan(back_white[f], SQ_A1 + f);
  }
  ClearGameHistory();
  wRokirB = wRokirK = bRokirB = bRokirK = 0;
  // The search computes the pawn key itself; a new game leaves it unset.
  pawn_hash = 0;
}

int32_t Table::CountPieces(int32_t s) const {
  return s == 0 ? PopCount(WKnight | WBishop | WRook | WQuins) : PopCount(BKnight | BBishop | BRook | BQuins);
}

namespace {

// The keys are XORed in, so the same call both adds a man and takes him away; a pawn also toggles
// his colour's pawn key.
inline void XorManKeys(Table& t, const ManFacts& m, int32_t s) {
  const int row = ManEntry(m.code);
  t.hash_lock ^= lock_keys[row][s];
  t.hash_index ^= index_keys[row][s];
  if (m.kind == MAN_PAWN) t.pawn_hash ^= pawn_keys[m.colour][s];
}

}  // namespace

void Table::PutMan(int32_t code, int32_t s) {
  const ManFacts& m = FactsOf(code);
  Array[s] = code;
  if (m.board) this->*m.board |= square_mask[s];
  if (code == W_KING) xywK = s;
  if (code == B_KING) xybK = s;
  XorManKeys(*this, m, s);
  ++Kol_figur;
}

void Table::TakeMan(int32_t s) {
  const ManFacts& m = FactsOf(Array[s]);
  if (m.kind == MAN_NONE) return;
  if (m.board) this->*m.board &= ~square_mask[s];
  XorManKeys(*this, m, s);
  --Kol_figur;
  Array[s] = EMPTY;
}
