/*
 * Checks the square tables that InitTablesForTests fills, the square-name and bit helpers, and
 * Table's start and clear routines. Squares use a padded mailbox numbered in steps of ten per
 * rank, with a8 = 21 and h1 = 98. Bitboards put a8 at bit 0 and h1 at bit 63, and square_mask and
 * bit_to_square convert between the two numberings. Every fixture test runs InitTablesForTests
 * first, and the plain Position test calls it itself.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "board/squares.h"
#include "board/table.h"
#include "support/position_support.h"

namespace {

class SquareTables : public ::testing::Test {
 protected:
  void SetUp() override { InitTablesForTests(); }
};

TEST_F(SquareTables, KnightAndKingTargets) {
  EXPECT_EQ(knight_attacks[SQ_A1], 0x0004020000000000ull);
  // 84, 85 and 86 are d2, e2 and f2 in the mailbox numbering.
  EXPECT_EQ(king_attacks[SQ_E1], square_mask[SQ_D1] | square_mask[SQ_F1] | square_mask[84] | square_mask[85] |
                                     square_mask[86]);
  EXPECT_EQ(PopCount(knight_attacks[SquareFromName("e4")]), 8);
  EXPECT_EQ(PopCount(king_attacks[SQ_H8]), 3);
}

TEST_F(SquareTables, Aligned) {
  struct Case {
    int a, b, expected;
  } cases[] = {{95, 95, 0}, {95, 25, 1}, {95, 73, 1}, {95, 74, 1}, {95, 72, 0}, {21, 98, 1}, {21, 32, 1}, {21, 34, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(aligned[c.a][c.b], c.expected) << c.a << " " << c.b;
    EXPECT_EQ(aligned[c.b][c.a], c.expected) << "symmetry " << c.a << " " << c.b;
  }
}

TEST_F(SquareTables, MasksAndBitOrder) {
  // Padding cells outside the board map to an empty mask.
  for (int s : {0, 20, 29, 30, 119}) EXPECT_EQ(square_mask[s], 0u) << s;
  for (int i = 0; i < 64; ++i) EXPECT_EQ(square_mask[bit_to_square[i]], bit_mask[i]);
  EXPECT_EQ(bit_to_square[0], SQ_A8);
  EXPECT_EQ(bit_to_square[63], SQ_H1);
  EXPECT_TRUE(light_squares & square_mask[SQ_A8]);
  EXPECT_TRUE(light_squares & square_mask[SQ_H1]);
  EXPECT_FALSE(light_squares & square_mask[SQ_A1]);
  EXPECT_FALSE(light_squares & square_mask[SQ_H8]);
  // Light and dark squares must split all 64 bits with no overlap and no gap.
  EXPECT_EQ(light_squares & dark_squares, 0u);
  EXPECT_EQ(light_squares | dark_squares, ~0ull);
}

TEST_F(SquareTables, DiagonalNumbers) {
  for (const char* s : {"a1", "b2", "h8"}) EXPECT_EQ(square_diag_a1h8[SquareFromName(s)], 1) << s;
  for (const char* s : {"a8", "d5", "h1"}) EXPECT_EQ(square_diag_a8h1[SquareFromName(s)], 16) << s;
  EXPECT_EQ(square_diag_a8h1[SQ_H8], 30);
  EXPECT_EQ(square_diag_a1h8[SQ_A8], 15);
  EXPECT_EQ(square_diag_a1h8[0], 0);
}

TEST_F(SquareTables, SquareNamesAndBitFunctions) {
  struct Case {
    const char* text;
    int square;
  } cases[] = {{"e4", 65}, {"a8", 21}, {"h1", 98}, {"E4", 0}, {"e9", 0}, {"e", 0}, {"", 0}, {"  ", 0}};
  for (const auto& c : cases) EXPECT_EQ(SquareFromName(c.text), c.square) << "'" << c.text << "'";
  EXPECT_EQ(BitScanForward(square_mask[SQ_H1]), 63);
  // The lowest set bit wins, so a8 at bit 0 is found before h1.
  EXPECT_EQ(BitScanForward(square_mask[SQ_A8] | square_mask[SQ_H1]), 0);
  EXPECT_EQ(BitScanForward(1ull << 32), 32);
  EXPECT_EQ(PopCount(~0ull), 64);
  EXPECT_EQ(PopCount(0xFFFF), 16);
}

TEST(Position, StartAndClear) {
  InitTablesForTests();
  Table t;
  t.SetStartPosition();
  EXPECT_EQ(t.Kol_figur, 32);
  EXPECT_EQ(t.CountPieces(0), 7);
  EXPECT_EQ(t.CountPieces(1), 7);
  EXPECT_EQ(t.xywK, 95);
  EXPECT_EQ(t.xybK, 25);
  EXPECT_EQ(t.wRokirB | t.wRokirK | t.bRokirB | t.bRokirK, 0);
  EXPECT_EQ(t.side, 0);
  EXPECT_EQ(t.ep_possible, 0);
  EXPECT_EQ(t.pawn_hash, 0u);
  Table fen;
  ASSERT_TRUE(SetFen(fen, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -"));
  // The start position set directly and the one read from FEN must agree on both hash words and on
  // the whole board array.
  EXPECT_EQ(t.hash_lock, fen.hash_lock);
  EXPECT_EQ(t.hash_index, fen.hash_index);
  EXPECT_EQ(0, std::memcmp(t.Array, fen.Array, sizeof t.Array));

  t.side = 1;
  t.xywK = 55;
  // ClearBoard leaves side and xywK as they were, so a caller must set them again after it.
  t.ClearBoard();
  for (int s = 0; s < MAILBOX_CELLS; ++s) EXPECT_EQ(t.Array[s], IsBoardSquare(s) ? EMPTY : 0) << s;
  EXPECT_EQ(t.wRokirB & t.wRokirK & t.bRokirB & t.bRokirK, 1);
  EXPECT_EQ(t.side, 1);
  EXPECT_EQ(t.xywK, 55);
}

}  // namespace
