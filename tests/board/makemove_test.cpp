/*
 * Checks Table::MakeMove, DoMove and TakeBack. Every kind of move must get the right kind in its
 * undo record and keep the side field as it was. It must also leave the three hash keys equal to
 * keys computed afresh, and be taken back to a byte-identical table. Further tests check the
 * board, bitboards, man count and flags left by castling, a promotion capture, a double step and
 * en passant, including an en-passant state with no pawn to take.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "board/keys.h"
#include "board/movegen.h"
#include "board/squares.h"
#include "support/position_support.h"

namespace {

// Square index from a name such as "e2", in the numbering SquareFromName uses.
int Sq(const char* name) { return SquareFromName(name); }

// One move to play from a FEN: info is the promotion man or 0, and kind is the record kind
// MakeMove must report.
struct RoundTrip {
  const char* fen;
  const char* from;
  const char* to;
  int32_t info;
  int32_t kind;
};

// Every kind of move: make, check the record's kind, take back, compare.
TEST(MakeMove, EveryKindRoundTrips) {
  const RoundTrip cases[] = {
      {"4k3/8/8/8/8/8/4P3/4K3 w - -", "e2", "e3", 0, KIND_QUIET},
      {"4k3/8/8/8/8/8/4P3/4K3 w - -", "e2", "e4", 0, KIND_QUIET},
      {"4k3/8/8/3p4/4P3/8/8/4K3 w - -", "e4", "d5", 0, KIND_CAPTURE},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6", "e5", "d6", 0, KIND_CAPTURE},
      {"4k3/8/8/8/3Pp3/8/8/4K3 b - d3", "e4", "d3", 0, KIND_CAPTURE},
      {"4k3/1P6/8/8/8/8/8/4K3 w - -", "b7", "b8", W_QUEEN, KIND_PROMOTION},
      {"4k3/1P6/8/8/8/8/8/4K3 w - -", "b7", "b8", W_ROOK, KIND_PROMOTION},
      {"4k3/1P6/8/8/8/8/8/4K3 w - -", "b7", "b8", W_BISHOP, KIND_PROMOTION},
      {"4k3/1P6/8/8/8/8/8/4K3 w - -", "b7", "b8", W_KNIGHT, KIND_PROMOTION},
      {"r3k3/1P6/8/8/8/8/8/4K3 w - -", "b7", "a8", W_QUEEN, KIND_PROMOTION_CAPTURE},
      {"4k3/8/8/8/8/8/6p1/4K2R b - -", "g2", "h1", B_QUEEN, KIND_PROMOTION_CAPTURE},
      {"4k3/8/8/8/8/8/6p1/4K3 b - -", "g2", "g1", B_KNIGHT, KIND_PROMOTION},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "e1", "g1", 0, KIND_W_CASTLE_SHORT},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "e1", "c1", 0, KIND_W_CASTLE_LONG},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", "e8", "g8", 0, KIND_B_CASTLE_SHORT},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", "e8", "c8", 0, KIND_B_CASTLE_LONG},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "a1", "a5", 0, KIND_QUIET},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "h1", "h8", 0, KIND_CAPTURE},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", "a8", "a1", 0, KIND_CAPTURE},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", "h8", "h5", 0, KIND_QUIET},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "e1", "f2", 0, KIND_QUIET},
  };
  for (const auto& c : cases) {
    Table t;
    ASSERT_TRUE(SetFen(t, c.fen));
    const Table before = t;
    UndoRecord rec;
    t.MakeMove(Sq(c.from), Sq(c.to), c.info, rec);
    EXPECT_EQ(rec.kind, c.kind) << c.fen << " " << c.from << c.to;
    // MakeMove leaves the side to move alone.
    EXPECT_EQ(t.side, before.side);
    EXPECT_EQ(t.hash_lock, ComputeHashLock(t)) << c.from << c.to;
    EXPECT_EQ(t.hash_index, ComputeHashIndex(t)) << c.from << c.to;
    EXPECT_EQ(t.pawn_hash, ComputePawnHash(t)) << c.from << c.to;
    t.TakeBack(rec);
    // memcmp compares the whole object, so any field TakeBack leaves changed shows up: keys and
    // flags as well as the board.
    EXPECT_EQ(0, std::memcmp(&before, &t, sizeof t)) << c.fen << " " << c.from << c.to;
  }
}

TEST(MakeMove, ShortCastlingMovesTheRook) {
  Table t;
  ASSERT_TRUE(SetFen(t, "4k3/8/8/8/8/8/8/4K2R w K -"));
  t.DoMove(SQ_E1, SQ_G1, 0);
  // 97 is g1 in the ten-wide numbering (row 9, file 7); the king's square is tracked apart from
  // the board.
  EXPECT_EQ(t.xywK, 97);
  EXPECT_EQ(t.Array[SQ_G1], W_KING);
  EXPECT_EQ(t.Array[SQ_F1], W_ROOK);
  // The rook bitboard holds only F1's bit, so the bit moved with the rook.
  EXPECT_EQ(t.WRook, square_mask[SQ_F1]);
  EXPECT_EQ(t.Array[SQ_H1], EMPTY);
  EXPECT_EQ(t.Array[SQ_E1], EMPTY);
  // After castling both of White's flags read 1, the queen's side included, which had no right in
  // the set-up.
  EXPECT_EQ(t.wRokirK, 1);
  EXPECT_EQ(t.wRokirB, 1);
}

TEST(MakeMove, CapturesPromotionsAndFlags) {
  Table t;
  ASSERT_TRUE(SetFen(t, "4k3/8/8/8/8/8/6p1/4K2R b K -"));
  UndoRecord rec;
  t.MakeMove(Sq("g2"), Sq("h1"), B_QUEEN, rec);
  EXPECT_EQ(t.Array[SQ_H1], B_QUEEN);
  EXPECT_EQ(t.BQuins, square_mask[SQ_H1]);
  // The capture empties White's rook bitboard and the promotion empties Black's pawn bitboard.
  EXPECT_EQ(t.WRook, 0u);
  EXPECT_EQ(t.BPawns, 0u);
  // Four men before (two kings, rook, pawn); the capture leaves three, since the queen replaces
  // the pawn.
  EXPECT_EQ(t.Kol_figur, 3);
  EXPECT_EQ(t.wRokirK, 0) << "a rook captured on its corner keeps the flag";
  EXPECT_EQ(t.was_capture, 1);

  ASSERT_TRUE(SetFen(t, "4k3/8/8/8/8/8/4P3/4K3 w - -"));
  t.DoMove(Sq("e2"), Sq("e4"), 0);
  EXPECT_EQ(t.ep_possible, 1);
  // 65 is e4 (row 6, file 5): the state names the pawn that double-stepped, as the d5 set-up below
  // does.
  EXPECT_EQ(t.ep_square, 65);
  EXPECT_EQ(t.was_capture, 0);
  t.DoMove(SQ_E8, SQ_D8, 0);
  // The next move, here a king step, clears the en-passant state.
  EXPECT_EQ(t.ep_possible, 0);

  ASSERT_TRUE(SetFen(t, "4k3/8/8/3pP3/8/8/8/4K3 w - d6"));
  t.MakeMove(Sq("e5"), Sq("d6"), 0, rec);
  // The taken pawn leaves d5, not the destination d6.
  EXPECT_EQ(t.Array[Sq("d5")], EMPTY);
  EXPECT_EQ(t.BPawns, 0u);
  // Four men less the taken pawn: three.
  EXPECT_EQ(t.Kol_figur, 3);
  EXPECT_EQ(t.was_capture, 1);
  EXPECT_EQ(rec.ep_capture, 1);
  EXPECT_EQ(rec.captured, B_PAWN);
}

// A state that no double step made: the square beside the pawn is empty.
// Neither the generators nor the make step take a pawn that is not there.
TEST(MakeMove, EnPassantNeedsThePawnItTakes) {
  Table t;
  ASSERT_TRUE(SetFen(t, "4k3/8/8/4P3/8/8/8/4K3 w - -"));
  t.ep_possible = 1;
  // En passant is set by hand on d5, where no black pawn stands.
  t.ep_square = Sq("d5");
  MoveList list;
  GenerateMoves(t, 0, list);
  for (int i = 1; i <= list.count; ++i) EXPECT_NE(list.moves[i].posTo, Sq("d6")) << "en passant from nothing";
  GenerateCaptures(t, 0, list);
  // With no black man to take, the capture generator ends with an empty list.
  EXPECT_EQ(list.count, 0);

  const Table before = t;
  UndoRecord rec;
  // Played anyway, the move is a plain pawn step: no man removed, no capture flag.
  t.MakeMove(Sq("e5"), Sq("d6"), 0, rec);
  // Still three men: the two kings and the pawn.
  EXPECT_EQ(t.Kol_figur, 3);
  EXPECT_EQ(t.was_capture, 0);
  EXPECT_EQ(rec.ep_capture, 0);
  EXPECT_EQ(t.WPawns, square_mask[Sq("d6")]);
  t.TakeBack(rec);
  EXPECT_EQ(std::memcmp(&t, &before, sizeof t), 0);
}

}  // namespace
