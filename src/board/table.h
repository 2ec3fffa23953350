// The position class. Plain data, copied whole by assignment: the board
// twice over (mailbox Array and one bitboard per kind and colour; kings are
// held only as squares), castling-lost flags, en passant, side to move and
// three 32-bit keys. Making a move never changes `side`: callers flip it.
//
// Methods are grouped by the subsystem whose folder defines them.
//
// Names kept from the design: see src/README.md, Glossary.
#pragma once
#include "board/types.h"

class Table {
 public:
  int32_t Array[MAILBOX_CELLS];
  u64 WKnight, BKnight;
  u64 WRook, BRook;
  u64 WBishop, BBishop;
  u64 WQuins, BQuins;
  u64 WPawns, BPawns;
  int32_t Kol_figur;  // men on the board, kings included
  int32_t wRokirB, wRokirK, bRokirB, bRokirK;  // 1 = that castling right is lost
  int32_t xywK, xybK;
  int32_t ep_possible;
  int32_t ep_square;  // square of the pawn that just made its double step
  int32_t side;
  int32_t was_capture;
  u32 hash_lock;
  u32 hash_index;
  u32 pawn_hash;

  // --- Board and moves (board/) ---
  void ClearBoard();
  void SetStartPosition();
  int32_t CountPieces(int32_t side) const;
  void DoMove(int32_t from, int32_t to, int32_t posInfo);
  void MakeMove(int32_t from, int32_t to, int32_t posInfo, UndoRecord& rec);
  void TakeBack(const UndoRecord& rec);
  void PrintPosition() const;
  // The leaves of the move tree depth plies deep.
  [[nodiscard]] u64 Perft(int32_t depth);
  // The one place outside making moves that puts a man on an empty square
  // or takes one off: cell, bitboard, men count, king square and keys.
  void PutMan(int32_t code, int32_t square);
  void TakeMan(int32_t square);
  // Debug builds: board, bitboards, men count and key drift agree.
  void CheckConsistency() const;

  // --- Evaluation (eval/) ---
  int32_t Evaluate(int32_t alpha, int32_t beta);

  // --- Search (search/) ---
  int32_t AlphaBeta(int32_t depth, int32_t alpha, int32_t beta);
  int32_t NullMoveSearch(int32_t depth, int32_t alpha, int32_t beta);
  int32_t Quiescence(int32_t alpha, int32_t beta);
  int32_t RootSearch(int32_t depth, int32_t alpha, int32_t beta, MoveList& roots);

  // --- Game control (game/) ---
  void Mashine_chod();
};

// Reports a failed consistency check and aborts (debug builds).
void ConsistencyFault(const char* what);
