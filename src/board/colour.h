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

  static constexpr int32_t kSide = White ? 0 : 1;
  static constexpr int32_t kSign = White ? 1 : -1;
  static constexpr int32_t kPawn = White ? W_PAWN : B_PAWN;
  static constexpr int32_t kKnight = White ? W_KNIGHT : B_KNIGHT;
  static constexpr int32_t kBishop = White ? W_BISHOP : B_BISHOP;
  static constexpr int32_t kRook = White ? W_ROOK : B_ROOK;
  static constexpr int32_t kQueen = White ? W_QUEEN : B_QUEEN;
  static constexpr int32_t kKing = White ? W_KING : B_KING;
  static constexpr int32_t kPawnKing = White ? W_PAWN_KING : B_PAWN_KING;
  static constexpr int32_t kRookQueen = White ? W_ROOK_QUEEN : B_ROOK_QUEEN;
  static constexpr int32_t kBishopQueen = White ? W_BISHOP_QUEEN : B_BISHOP_QUEEN;
  static constexpr int32_t kFigure = White ? W_FIGURE : B_FIGURE;
  static constexpr bool Owns(int32_t code) { return (code & kFigure) != 0; }
  static constexpr int KeyRow(int32_t code) { return ManEntry(code); }

  // A pawn's step toward promotion: in cells, and in bits.
  static constexpr int32_t kRowCells = 10;  // from one mailbox row to the next
  static constexpr int32_t kForward = White ? -kRowCells : kRowCells;
  static constexpr int kBitForward = White ? -8 : 8;
  // A pawn's captures in bits, toward the a-file and toward the h-file.
  static constexpr int kBitTowardA = kBitForward - 1;
  static constexpr int kBitTowardH = kBitForward + 1;
  static constexpr u64 Ahead(u64 b, int bits) { return bits < 0 ? b >> -bits : b << bits; }

  // Ranks from the own back rank (1) on: the row (0 on rank 8, as
  // square_rank and the bitboards count), the a-file square, tests on a board
  // square, and the row's bits.
  static constexpr int Row(int rank) { return White ? 8 - rank : rank - 1; }
  static constexpr int32_t RankStart(int rank) { return SQ_A8 + kRowCells * Row(rank); }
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
  static constexpr int32_t kCornerLong = RankStart(1);
  static constexpr int32_t kCornerShort = RankStart(1) + 7;
  static constexpr int32_t kKingHome = RankStart(1) + 4;
  // Castling: where the king goes and where the rook goes, on each wing.
  static constexpr int32_t kKingShort = kKingHome + 2;
  static constexpr int32_t kKingLong = kKingHome - 2;
  static constexpr int32_t kRookShort = kKingHome + 1;
  static constexpr int32_t kRookLong = kKingHome - 1;

  static constexpr u64 Table::*kPawns = White ? &Table::WPawns : &Table::BPawns;
  static constexpr u64 Table::*kKnights = White ? &Table::WKnight : &Table::BKnight;
  static constexpr u64 Table::*kBishops = White ? &Table::WBishop : &Table::BBishop;
  static constexpr u64 Table::*kRooks = White ? &Table::WRook : &Table::BRook;
  static constexpr u64 Table::*kQueens = White ? &Table::WQuins : &Table::BQuins;
  static constexpr int32_t Table::*kKingSquare = White ? &Table::xywK : &Table::xybK;
  // A flag is 1 once the right to castle on that wing is lost.
  static constexpr int32_t Table::*kShortLost = White ? &Table::wRokirK : &Table::bRokirK;
  static constexpr int32_t Table::*kLongLost = White ? &Table::wRokirB : &Table::bRokirB;
  static constexpr int32_t UndoRecord::*kSavedShortLost = White ? &UndoRecord::wRokirK : &UndoRecord::bRokirK;
  static constexpr int32_t UndoRecord::*kSavedLongLost = White ? &UndoRecord::wRokirB : &UndoRecord::bRokirB;
  static constexpr int32_t kCastledShort = White ? KIND_W_CASTLE_SHORT : KIND_B_CASTLE_SHORT;
  static constexpr int32_t kCastledLong = White ? KIND_W_CASTLE_LONG : KIND_B_CASTLE_LONG;

  // Const or not as the position is.
  template <class T>
  static auto& Pawns(T& t) { return t.*kPawns; }
  template <class T>
  static auto& Knights(T& t) { return t.*kKnights; }
  template <class T>
  static auto& Bishops(T& t) { return t.*kBishops; }
  template <class T>
  static auto& Rooks(T& t) { return t.*kRooks; }
  template <class T>
  static auto& Queens(T& t) { return t.*kQueens; }
  template <class T>
  static auto& King(T& t) { return t.*kKingSquare; }

  // The men but the king.
  static u64 Pieces(const Table& t) { return Knights(t) | Bishops(t) | Rooks(t) | Queens(t) | Pawns(t); }
  // A king square that holds no king of this side (a set-up without one)
  // stands for no king.
  static bool HasKing(const Table& t) { return t.Array[King(t)] == kKing; }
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
static_assert(W::kKingHome == SQ_E1 && B::kKingHome == SQ_E8, "the kings start on the e-file");
static_assert(W::kKingShort == SQ_G1 && W::kRookShort == SQ_F1 && W::kKingLong == SQ_C1 && W::kRookLong == SQ_D1 &&
                  B::kKingShort == SQ_G8 && B::kRookShort == SQ_F8 && B::kKingLong == SQ_C8 && B::kRookLong == SQ_D8,
              "castling squares");
static_assert(W::RankStart(8) == B::RankStart(1) && B::RankStart(8) == W::RankStart(1),
              "one side's promotion rank is the other's back rank");
static_assert(W::RankStart(2) - W::RankStart(1) == W::kForward &&
                  B::RankStart(2) - B::RankStart(1) == B::kForward,
              "a pawn's step is one rank forward");
static_assert(W::RankBits(8) == 0xFFull && B::RankBits(8) == 0xFFull << 56,
              "bit rows run from rank 8 (bit 0) to rank 1");
static_assert(W::Row(8) == square_rank[SQ_A8] && B::Row(8) == square_rank[SQ_A1] && W::Row(1) == B::Row(8),
              "a row is the square_rank of the squares on it");
static_assert(W::kForward == -B::kForward && W::kBitForward == -B::kBitForward,
              "the sides move in opposite directions");
static_assert(W::KeyRow(W::kPawn) + 6 == B::KeyRow(B::kPawn) &&
                  W::KeyRow(W::kKing) + 6 == B::KeyRow(B::kKing),
              "each side's key rows are its men's entries");
}  // namespace colour_checks
