/*
 * Builds a Table from FEN text by hand and prints moves as coordinate text. SetFen clears the
 * board, places each man on its 10-wide square and its bitboard, then applies castling and en
 * passant, and computes the three keys last. MoveText turns a move back into the text that tests
 * compare.
 */
#include "support/position.h"

#include <sstream>

#include "board/keys.h"
#include "board/squares.h"

void InitTablesForTests() {
  static bool done = false;
  if (done) return;
  InitAttackTables();
  InitAlignedTables();
  done = true;
}

bool SetFen(Table& t, const std::string& fen) {
  InitTablesForTests();
  std::istringstream in(fen);
  std::string placement, side = "w", castling = "-", ep = "-";
  in >> placement >> side >> castling >> ep;
  t.ClearBoard();
  t.side = side == "b" ? 1 : 0;
  t.xywK = SQ_E1;
  t.xybK = SQ_E8;
  t.ep_square = 0;
  t.was_capture = 0;
  // rank counts FEN rows from the top, and file runs from 1 to 8. A digit skips that many files,
  // and an overflow is caught at the next man.
  int rank = 0, file = 1;
  for (char c : placement) {
    if (c == '/') {
      ++rank;
      file = 1;
      continue;
    }
    if (c >= '1' && c <= '8') {
      file += c - '0';
      continue;
    }
    if (rank > 7 || file > 8) return false;
    // The first FEN row fills 21 to 28, and each later row is 10 higher. For example, the k of
    // "4k3" in the first row has file 5 and lands on 25.
    const int s = 21 + 10 * rank + (file - 1);
    int32_t code;
    u64* board = nullptr;
    switch (c) {
      case 'P': code = W_PAWN; board = &t.WPawns; break;
      case 'N': code = W_KNIGHT; board = &t.WKnight; break;
      case 'B': code = W_BISHOP; board = &t.WBishop; break;
      case 'R': code = W_ROOK; board = &t.WRook; break;
      case 'Q': code = W_QUEEN; board = &t.WQuins; break;
      // Kings get no bitboard, only a square in xywK or xybK, which otherwise keep their e1/e8
      // defaults.
      case 'K': code = W_KING; t.xywK = s; break;
      case 'p': code = B_PAWN; board = &t.BPawns; break;
      case 'n': code = B_KNIGHT; board = &t.BKnight; break;
      case 'b': code = B_BISHOP; board = &t.BBishop; break;
      case 'r': code = B_ROOK; board = &t.BRook; break;
      case 'q': code = B_QUEEN; board = &t.BQuins; break;
      case 'k': code = B_KING; t.xybK = s; break;
      default: return false;
    }
    t.Array[s] = code;
    if (board) *board |= square_mask[s];
    ++t.Kol_figur;
    ++file;
  }
  // Each letter present sets its flag to 0, and absent letters leave the flag as ClearBoard set
  // it.
  for (char c : castling) {
    if (c == 'K') t.wRokirK = 0;
    if (c == 'Q') t.wRokirB = 0;
    if (c == 'k') t.bRokirK = 0;
    if (c == 'q') t.bRokirB = 0;
  }
  if (ep != "-" && ep.size() == 2) {
    // FEN names the square passed over; the engine keeps the pawn's square.
    const int passed = SquareFromName(ep.c_str());
    if (passed) {
      t.ep_possible = 1;
      t.ep_square = t.side == 0 ? passed + 10 : passed - 10;
    }
  }
  // The keys come after the placement, side and en passant, because they are computed from the
  // finished Table.
  t.hash_lock = ComputeHashLock(t);
  t.hash_index = ComputeHashIndex(t);
  t.pawn_hash = ComputePawnHash(t);
  return true;
}

std::string MoveText(const Move& m) {
  std::string s = std::string(square_names[m.posFrom]) + square_names[m.posTo];
  // Both colours' codes are masked to the same low 12 bits, so e7e8 promoting to either queen
  // prints "e7e8q". Any other posInfo adds no letter.
  switch (m.posInfo & 0xFFF) {
    case W_QUEEN & 0xFFF: case B_QUEEN & 0xFFF: s += 'q'; break;
    case W_ROOK & 0xFFF: case B_ROOK & 0xFFF: s += 'r'; break;
    case W_BISHOP & 0xFFF: case B_BISHOP & 0xFFF: s += 'b'; break;
    case W_KNIGHT & 0xFFF: case B_KNIGHT & 0xFFF: s += 'n'; break;
    default: break;
  }
  return s;
}

std::string MovesText(const MoveList& list) {
  std::string out;
  for (int i = 1; i <= list.count; ++i) {
    if (i > 1) out += ' ';
    out += MoveText(list.moves[i]);
  }
  return out;
}
