/*
 * Builds test positions and move text on top of the engine's own readers. SetFen leaves the men to
 * ReadPlacement and checks the result, then applies castling and en passant before the keys.
 * LegalMoves and FindLegalMove match generated moves against MoveText's text, and FenOfCells turns
 * a flat grid into FEN.
 */
#include "support/position_support.h"

#include <sstream>

#include "board/keys.h"
#include "board/movegen.h"
#include "board/pieces.h"
#include "board/squares.h"
#include "suites/placement.h"

void InitTablesForTests() {
  static bool done = false;
  if (done) return;
  InitAttackTables();
  InitAlignedTables();
  InitKeys();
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
  // The engine's own reader places the men; it skips what it cannot read,
  // which a test's position never holds.
  const std::string text = placement + " ";
  // The appended space ends the placement, so board.end must land on it when the reader consumed
  // every character.
  const Placement board = ReadPlacement(t, text.c_str(), false);
  if (board.end != text.c_str() + placement.size()) return false;
  // The reader skips letters it cannot read without stopping early, so a separate pass rejects any
  // character that is not '/', a digit from 1 to 8 or a man's letter.
  for (char c : placement)
    if (!(c == '/' || (c >= '1' && c <= '8') || KindOfLetter(c) != MAN_NONE)) return false;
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
  // The keys are computed last, from the finished placement, side and en passant square.
  t.hash_lock = ComputeHashLock(t);
  t.hash_index = ComputeHashIndex(t);
  t.pawn_hash = ComputePawnHash(t);
  return true;
}

std::string MoveText(const Move& m) {
  std::string s = std::string(square_names[m.posFrom]) + square_names[m.posTo];
  const ManFacts& promoted = FactsOf(m.posInfo);
  // The promoted kind indexes the letter string. A kind outside knight to queen, which means no
  // promotion, adds no letter.
  if (promoted.kind >= MAN_KNIGHT && promoted.kind <= MAN_QUEEN) s += "pnbrqk"[promoted.kind];
  return s;
}

MoveList LegalMoves(const Table& t) {
  MoveList list;
  LegalMovesInto(t, list);
  return list;
}

// The first move in list order whose text matches is returned. found is untouched on false.
bool FindLegalMove(const Table& t, const std::string& text, Move& found) {
  const MoveList list = LegalMoves(t);
  for (int i = 1; i <= list.count; ++i)
    if (MoveText(list.moves[i]) == text) {
      found = list.moves[i];
      return true;
    }
  return false;
}

std::string MovesText(const MoveList& list) {
  std::string out;
  for (int i = 1; i <= list.count; ++i) {
    if (i > 1) out += ' ';
    out += MoveText(list.moves[i]);
  }
  return out;
}

std::string FenOfCells(const char* cells, char blank, char side) {
  std::string fen;
  // cells start at a1, but FEN starts with rank 8, so the ranks run from 7 down to 0.
  for (int rank = 7; rank >= 0; --rank) {
    int empty = 0;
    for (int file = 0; file < 8; ++file) {
      const char c = cells[8 * rank + file];
      // A run of blanks becomes one digit, written before the next man or at the row's end. For
      // example, "....k..." with blank '.' gives "4k3".
      if (c == blank) {
        ++empty;
        continue;
      }
      if (empty) fen += static_cast<char>('0' + empty);
      empty = 0;
      fen += c;
    }
    if (empty) fen += static_cast<char>('0' + empty);
    if (rank > 0) fen += '/';
  }
  return fen + " " + side + " - -";
}
