/*
 * Checks the piece-square tables. Each cell holds a kind's material plus its square bonus, in the
 * row PstRow(side, kind), at the mailbox square index. The tests pin sample values, material alone
 * on border cells and on ranks a kind never uses, Black's rows as the rank mirror of White's, and
 * unchanged tables after a second initialisation.
 */
#include <gtest/gtest.h>

#include "board/squares.h"
#include "eval/eval.h"
#include "eval/eval_support.h"

namespace {

// Looks up a cell by square name, so the facts below read in board terms rather than mailbox
// indices.
int32_t At(int side, int kind, const char* square) {
  return piece_square_tables[PstRow(side, kind)][SquareFromName(square)];
}

class PieceSquareTables : public ::testing::Test {
 protected:
  void SetUp() override { InitEvalForTests(); }
};

struct PstFact {
  int side;
  int kind;
  const char* square;
  int32_t value;
};

TEST_F(PieceSquareTables, ValuesIncludeMaterialAndKeepTheirAsymmetries) {
  // Values are material plus bonus, so the e4 pawn's 113 is 100 + 13. Black's e5 equals White's
  // e4. The king rows carry no material, so their values are the bonus alone.
  const PstFact facts[] = {
      {0, PST_PAWN, "e4", 113},       {0, PST_PAWN, "d2", 85},         {0, PST_PAWN, "e2", 85},
      {0, PST_PAWN, "d7", 130},       {0, PST_PAWN, "a3", 101},        {1, PST_PAWN, "e5", 113},
      {1, PST_PAWN, "d7", 85},        {0, PST_KNIGHT, "d5", 316},      {0, PST_KNIGHT, "a2", 285},
      {0, PST_KNIGHT, "h2", 300},     {0, PST_KNIGHT, "a8", 255},      {1, PST_KNIGHT, "a7", 285},
      {1, PST_KNIGHT, "h7", 300},     {0, PST_BISHOP, "b8", 290},      {0, PST_BISHOP, "g8", 295},
      {0, PST_BISHOP, "b2", 306},     {0, PST_BISHOP, "c1", 287},      {1, PST_BISHOP, "c8", 287},
      {0, PST_ROOK, "a1", 498},       {0, PST_ROOK, "e7", 501},        {1, PST_ROOK, "h8", 498},
      {0, PST_QUEEN, "d5", 915},      {0, PST_QUEEN, "a8", 885},       {0, PST_QUEEN, "a4", 898},
      {1, PST_QUEEN, "d8", 908},      {0, PST_KING_MIDDLE, "a1", 10},  {0, PST_KING_MIDDLE, "b1", 15},
      {0, PST_KING_MIDDLE, "c1", 10}, {0, PST_KING_MIDDLE, "d1", -15}, {0, PST_KING_MIDDLE, "e1", 0},
      {0, PST_KING_MIDDLE, "f1", -15}, {0, PST_KING_MIDDLE, "g1", 15}, {0, PST_KING_MIDDLE, "h1", 10},
      {0, PST_KING_MIDDLE, "b2", -5}, {0, PST_KING_MIDDLE, "c2", -25}, {0, PST_KING_MIDDLE, "e5", -25},
      {1, PST_KING_MIDDLE, "g8", 15}, {1, PST_KING_MIDDLE, "g1", -25}, {0, PST_KING_END, "e4", 60},
      {0, PST_KING_END, "a1", 0},     {0, PST_KING_END, "b7", 20},     {1, PST_KING_END, "c8", 20},
  };
  for (const PstFact& f : facts)
    EXPECT_EQ(At(f.side, f.kind, f.square), f.value) << "side " << f.side << " kind " << f.kind << " " << f.square;
}

TEST_F(PieceSquareTables, EmptyRanksAndBorderCellsHoldTheMaterialAlone) {
  // The material each kind's row holds off the board, indexed by kind.
  const int32_t material[PST_KINDS] = {100, 300, 300, 500, 900, 0, 0};
  // These mailbox indices lie outside the 8x8 board, so they carry no bonus on either side.
  for (int k = 0; k < PST_KINDS; ++k)
    for (int s : {0, 10, 20, 29, 30, 99, 100, 119})
      for (int side = 0; side < 2; ++side) EXPECT_EQ(piece_square_tables[PstRow(side, k)][s], material[k]);
  // Pawns never stand on the first or eighth rank, so those cells hold bare material.
  for (const char* s : {"a8", "d8", "h8", "a1", "e1", "h1"}) {
    EXPECT_EQ(At(0, PST_PAWN, s), 100) << s;
    EXPECT_EQ(At(1, PST_PAWN, s), 100) << s;
  }
}

TEST_F(PieceSquareTables, BlackTablesAreTheRankMirrorOfWhite) {
  const char files[] = "abcdefgh";
  for (int k = 0; k < PST_KINDS; ++k)
    for (int f = 0; f < 8; ++f)
      for (int r = 1; r <= 8; ++r) {
        const std::string white{files[f], static_cast<char>('0' + r)};
        // Rank r for White pairs with rank 9-r for Black, so White's e4 pairs with Black's e5.
        const std::string black{files[f], static_cast<char>('0' + 9 - r)};
        EXPECT_EQ(At(1, k, black.c_str()), At(0, k, white.c_str())) << "kind " << k << " " << white;
      }
}

TEST_F(PieceSquareTables, ASecondInitialisationChangesNothing) {
  // The whole set is copied and compared, so initialising again must overwrite each cell with the
  // same value rather than add the bonuses a second time.
  const PstSet before = piece_square_tables;
  InitPieceSquareTables();
  EXPECT_EQ(piece_square_tables, before);
}

}  // namespace
