// One colour's facts, for code written once for both sides. Every member is
// a compile-time constant or reads one fixed member of the position, so a
// routine instantiated for a colour costs what one written for it would.
//
// Men: the codes of the six kinds, the kind masks, the key row of a code,
// the side's number (0 White, 1 Black) and the sign of its gains in a score
// counted for White. Board: the pawn's step toward
// promotion in cells and in bits, its captures in bits, and ranks counted
// from the side's own back rank (1) to its promotion rank (8), as mailbox
// squares, as tests on a square and on a row, and as rows of bits; the
// castling squares.
// Position: the side's bitboards of a kind, its king square and its two
// castling flags, in the position and in the undo record, and the undo
// record's kinds of its castlings.
#pragma once
#include "board/pieces.h"
#include "board/squares.h"
#include "board/table.h"

template <bool White>
struct Colour {
  using Other = Colour<!White>;

  static constexpr int32_t SIDE = White ? 0 : 1;
  static constexpr int32_t SIGN = White ? 1 : -1;
  static constexpr int32_t PAWN = White ? W_PAWN : B_PAWN;
  static constexpr int32_t KNIGHT = White ? W_KNIGHT : B_KNIGHT;
  static constexpr int32_t BISHOP = White ? W_BISHOP : B_BISHOP;
  static constexpr int32_t ROOK = White ? W_ROOK : B_ROOK;
  static constexpr int32_t QUEEN = White ? W_QUEEN : B_QUEEN;
  static constexpr int32_t KING = White ? W_KING : B_KING;
  static constexpr int32_t PAWN_KING = White ? W_PAWN_KING : B_PAWN_KING;
  static constexpr int32_t ROOK_QUEEN = White ? W_ROOK_QUEEN : B_ROOK_QUEEN;
  static constexpr int32_t BISHOP_QUEEN = White ? W_BISHOP_QUEEN : B_BISHOP_QUEEN;
  static constexpr int32_t FIGURE = White ? W_FIGURE : B_FIGURE;
  static constexpr bool Owns(int32_t code) { return (code & FIGURE) != 0; }
  static constexpr int KeyRow(int32_t code) { return ManEntry(code); }

  // A pawn's step toward promotion: in cells, and in bits.
  static constexpr int32_t ROW_CELLS = 10;  // from one mailbox row to the next
  static constexpr int32_t FORWARD = White ? -ROW_CELLS : ROW_CELLS;
  static constexpr int BIT_FORWARD = White ? -8 : 8;
  // A pawn's captures in bits, toward the a-file and toward the h-file.
  static constexpr int BIT_TOWARD_A = BIT_FORWARD - 1;
  static constexpr int BIT_TOWARD_H = BIT_FORWARD + 1;
  static constexpr u64 Ahead(u64 b, int bits) { return bits < 0 ? b >> -bits : b << bits; }

  // Ranks from the own back rank (1) on: the row (0 on rank 8, as
  // square_rank and the bitboards count), the a-file square, tests on a board
  // square, and the row's bits.
  static constexpr int Row(int rank) { return White ? 8 - rank : rank - 1; }
  static constexpr int32_t RankStart(int rank) { return SQ_A8 + ROW_CELLS * Row(rank); }
  static constexpr int32_t At(char file, int rank) { return RankStart(rank) + (file - 'a'); }
  static constexpr int RankOfRow(int row) { return White ? 8 - row : row + 1; }
  // Row a lies nearer the promotion rank than row b.
  static constexpr bool RowAhead(int a, int b) { return White ? a < b : a > b; }
  static constexpr bool OnRank(int32_t s, int rank) { return s >= RankStart(rank) && s <= RankStart(rank) + 7; }
  static constexpr bool AtOrBehind(int32_t s, int rank) {
    return White ? s >= RankStart(rank) : s < RankStart(rank) + 8;
  }
  static constexpr bool AtOrBeyond(int32_t s, int rank) {
    return White ? s < RankStart(rank) + 8 : s >= RankStart(rank);
  }
  static constexpr u64 RankBits(int rank) { return 0xFFull << (8 * Row(rank)); }

  // The back rank's corners and the king's home.
  static constexpr int32_t CORNER_LONG = RankStart(1);
  static constexpr int32_t CORNER_SHORT = RankStart(1) + 7;
  static constexpr int32_t KING_HOME = RankStart(1) + 4;
  // Castling: where the king goes and where the rook goes, on each wing.
  static constexpr int32_t KING_SHORT = KING_HOME + 2;
  static constexpr int32_t KING_LONG = KING_HOME - 2;
  static constexpr int32_t ROOK_SHORT = KING_HOME + 1;
  static constexpr int32_t ROOK_LONG = KING_HOME - 1;

  static constexpr u64 Table::*PAWNS = White ? &Table::WPawns : &Table::BPawns;
  static constexpr u64 Table::*KNIGHTS = White ? &Table::WKnight : &Table::BKnight;
  static constexpr u64 Table::*BISHOPS = White ? &Table::WBishop : &Table::BBishop;
  static constexpr u64 Table::*ROOKS = White ? &Table::WRook : &Table::BRook;
  static constexpr u64 Table::*QUEENS = White ? &Table::WQuins : &Table::BQuins;
  static constexpr int32_t Table::*KING_SQUARE = White ? &Table::xywK : &Table::xybK;
  // A flag is 1 once the right to castle on that wing is lost.
  static constexpr int32_t Table::*SHORT_LOST = White ? &Table::wRokirK : &Table::bRokirK;
  static constexpr int32_t Table::*LONG_LOST = White ? &Table::wRokirB : &Table::bRokirB;
  static constexpr int32_t UndoRecord::*SAVED_SHORT_LOST = White ? &UndoRecord::wRokirK : &UndoRecord::bRokirK;
  static constexpr int32_t UndoRecord::*SAVED_LONG_LOST = White ? &UndoRecord::wRokirB : &UndoRecord::bRokirB;
  static constexpr int32_t CASTLED_SHORT = White ? KIND_W_CASTLE_SHORT : KIND_B_CASTLE_SHORT;
  static constexpr int32_t CASTLED_LONG = White ? KIND_W_CASTLE_LONG : KIND_B_CASTLE_LONG;

  // Const or not as the position is.
  template <class T>
  static auto& Pawns(T& t) { return t.*PAWNS; }
  template <class T>
  static auto& Knights(T& t) { return t.*KNIGHTS; }
  template <class T>
  static auto& Bishops(T& t) { return t.*BISHOPS; }
  template <class T>
  static auto& Rooks(T& t) { return t.*ROOKS; }
  template <class T>
  static auto& Queens(T& t) { return t.*QUEENS; }
  template <class T>
  static auto& King(T& t) { return t.*KING_SQUARE; }

  // The men but the king.
  static u64 Pieces(const Table& t) { return Knights(t) | Bishops(t) | Rooks(t) | Queens(t) | Pawns(t); }
  // A king square that holds no king of this side (a set-up without one)
  // stands for no king.
  static bool HasKing(const Table& t) { return t.Array[King(t)] == KING; }
  // The men as the cells hold them.
  static u64 Men(const Table& t) { return Pieces(t) | (HasKing(t) ? square_mask[King(t)] : 0); }
};

namespace colour_checks {
using W = Colour<true>;
using B = Colour<false>;
static_assert(W::RankStart(1) == SQ_A1 && B::RankStart(1) == SQ_A8, "rank 1 is the own back rank");
static_assert(W::At('g', 1) == SQ_G1 && B::At('d', 1) == SQ_D8 && B::At('c', 8) == SQ_C1,
              "a square by file and own rank");
static_assert(W::RankOfRow(W::Row(3)) == 3 && B::RankOfRow(B::Row(3)) == 3, "rows and ranks convert both ways");
static_assert(W::RowAhead(W::Row(5), W::Row(4)) && B::RowAhead(B::Row(5), B::Row(4)) && !W::RowAhead(3, 3),
              "ahead is toward the promotion rank");
static_assert(W::KING_HOME == SQ_E1 && B::KING_HOME == SQ_E8, "the kings start on the e-file");
static_assert(W::KING_SHORT == SQ_G1 && W::ROOK_SHORT == SQ_F1 && W::KING_LONG == SQ_C1 && W::ROOK_LONG == SQ_D1 &&
                  B::KING_SHORT == SQ_G8 && B::ROOK_SHORT == SQ_F8 && B::KING_LONG == SQ_C8 && B::ROOK_LONG == SQ_D8,
              "castling squares");
static_assert(W::RankStart(8) == B::RankStart(1) && B::RankStart(8) == W::RankStart(1),
              "one side's promotion rank is the other's back rank");
static_assert(W::RankStart(2) - W::RankStart(1) == W::FORWARD &&
                  B::RankStart(2) - B::RankStart(1) == B::FORWARD,
              "a pawn's step is one rank forward");
static_assert(W::RankBits(8) == 0xFFull && B::RankBits(8) == 0xFFull << 56,
              "bit rows run from rank 8 (bit 0) to rank 1");
static_assert(W::Row(8) == square_rank[SQ_A8] && B::Row(8) == square_rank[SQ_A1] && W::Row(1) == B::Row(8),
              "a row is the square_rank of the squares on it");
static_assert(W::FORWARD == -B::FORWARD && W::BIT_FORWARD == -B::BIT_FORWARD,
              "the sides move in opposite directions");
static_assert(W::KeyRow(W::PAWN) + 6 == B::KeyRow(B::PAWN) &&
                  W::KeyRow(W::KING) + 6 == B::KeyRow(B::KING),
              "each side's key rows are its men's entries");
}  // namespace colour_checks
