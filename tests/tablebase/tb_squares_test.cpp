// The constant square tables, the king-pair numberings, the fold and the
// piece finders.
#include <gtest/gtest.h>

#include "board/table.h"
#include "support/position_support.h"
#include "tablebase/index/board_tables.h"
#include "tablebase/index/fold.h"
#include "tablebase/index/piece_map.h"
#include "tablebase/tb_support.h"

namespace {

using tbtest::CellOf;
using tbtest::FileOf;
using tbtest::RankOf;
using tbtest::Sq;

// The mailbox runs from a8 at cell 21 down to h1 at cell 98, ten cells a row, and cells off the
// board map to 0. Cell 55 is row 5, column 5, so it is e5, square 36 with a1 as 0.
TEST(TablebaseSquares, MailboxCellsToSquares) {
  struct Case {
    int32_t cell, square;
  } cases[] = {{21, 56}, {28, 63}, {91, 0}, {98, 7}, {0, 0}, {119, 0}, {20, 0}, {29, 0}, {55, 36}};
  for (const Case& c : cases) EXPECT_EQ(tb_mailbox_to_square[c.cell], c.square) << c.cell;
  for (int32_t s = 0; s < 64; ++s) EXPECT_EQ(tb_mailbox_to_square[CellOf(s)], s);
}

// Each mask is XORed into its square: the file mirror brings it to files a–d on the same rank, the
// quadrant mirror into a1–d4, and tb_rank_flip[1] turns rank r into 7 − r, while tb_rank_flip[0]
// leaves the square as it is.
TEST(TablebaseSquares, SymmetryMasksLandWhereTheyShould) {
  for (int32_t s = 0; s < 64; ++s) {
    EXPECT_LE(FileOf(s ^ tb_file_mirror[s]), 3) << s;
    EXPECT_EQ(RankOf(s ^ tb_file_mirror[s]), RankOf(s)) << s;
    EXPECT_LE(FileOf(s ^ tb_quadrant_mirror[s]), 3) << s;
    EXPECT_LE(RankOf(s ^ tb_quadrant_mirror[s]), 3) << s;
    EXPECT_EQ(tb_transpose[tb_transpose[s]], s);
    EXPECT_EQ(FileOf(tb_transpose[s]), RankOf(s));
    EXPECT_EQ(FileOf(s ^ tb_rank_flip[1]), FileOf(s));
    EXPECT_EQ(RankOf(s ^ tb_rank_flip[1]), 7 - RankOf(s));
  }
  EXPECT_EQ(tb_rank_flip[0], 0);
  // e5 is 36, and 36 ^ 63 = 27, which is d4; e4 (28) ^ 7 and d5 (35) ^ 56 also give 27.
  EXPECT_EQ(tb_quadrant_mirror[Sq("e5")], 63);
  EXPECT_EQ(tb_quadrant_mirror[Sq("e4")], 7);
  EXPECT_EQ(tb_quadrant_mirror[Sq("d5")], 56);
  int32_t triangle = 0, off = 0, below = 0;
  for (int32_t s = 0; s < 64; ++s) {
    triangle += tb_in_triangle[s];
    off += tb_off_diagonal[s];
    below += tb_on_or_below_diagonal[s];
  }
  // Ten squares lie in the a1–d1–d4 triangle, 64 − 8 lie off the a1–h8 diagonal, and the 8 on it
  // plus the 28 below it make 36.
  EXPECT_EQ(triangle, 10);
  EXPECT_EQ(off, 56);
  EXPECT_EQ(below, 36);
  for (const char* s : {"a1", "b1", "c1", "d1", "b2", "c2", "d2", "c3", "d3", "d4"})
    EXPECT_EQ(tb_in_triangle[Sq(s)], 1) << s;
  EXPECT_EQ(tb_on_or_below_diagonal[Sq("h1")], 1);
  EXPECT_EQ(tb_on_or_below_diagonal[Sq("a8")], 0);
}

TEST(TablebaseKingPairs, ExamplesAndPartners) {
  const auto& p462 = tb_king_pairs_462;
  const auto& p1806 = tb_king_pairs_1806;
  EXPECT_EQ(p462[Sq("a1")][Sq("c1")], 0);
  // a1 and b1 touch; b2 and a4 do not, but with k1 on the diagonal the pawnless numbering takes k2
  // only on or below it.
  EXPECT_EQ(p462[Sq("a1")][Sq("b1")], TB_NO_PAIR);
  EXPECT_EQ(p462[Sq("b2")][Sq("a4")], TB_NO_PAIR);
  EXPECT_EQ(p462[Sq("d4")][Sq("h8")], 461);
  EXPECT_EQ(p1806[Sq("a1")][Sq("c1")], 0);
  EXPECT_EQ(p1806[Sq("a1")][Sq("d1")], 1);
  EXPECT_EQ(p1806[Sq("a1")][Sq("e1")], 2);
  EXPECT_EQ(p1806[Sq("d8")][Sq("h8")], 1805);
  EXPECT_EQ(p1806[Sq("e1")][Sq("a1")], TB_NO_PAIR);

  // A k1 on the first rank has 5 neighbours, so it has 64 − 6 = 58 partners in pawn classes, a
  // corner has 60 and an inner square 55. Pawnless counts keep only squares on or below the
  // diagonal when k1 is on it: a1 gets 36 − 3 = 33, and b2 gets 36 − 6 = 30.
  struct Partners {
    const char* k1;
    int32_t pawn_pairs, pawnless_pairs;
  } partners[] = {{"a1", 60, 33}, {"b1", 58, 58}, {"c1", 58, 58}, {"d1", 58, 58}, {"b2", 55, 30},
                  {"c2", 55, 55}, {"d2", 55, 55}, {"c3", 55, 30}, {"d3", 55, 55}, {"d4", 55, 30}};
  for (const Partners& c : partners) {
    int32_t pawn = 0, pawnless = 0;
    for (int32_t k2 = 0; k2 < 64; ++k2) {
      pawn += p1806[Sq(c.k1)][k2] != TB_NO_PAIR;
      pawnless += p462[Sq(c.k1)][k2] != TB_NO_PAIR;
    }
    EXPECT_EQ(pawn, c.pawn_pairs) << c.k1;
    EXPECT_EQ(pawnless, c.pawnless_pairs) << c.k1;
  }
}

// Valid pairs are numbered 0, 1, 2, ... in ascending k1 * 64 + k2, and no
// pair of touching kings is valid.
TEST(TablebaseKingPairs, NumberedInSquareOrderWithoutGaps) {
  // next ends at the count of valid entries, which must equal the pair constant of that numbering.
  for (const auto* table : {&tb_king_pairs_1806, &tb_king_pairs_462}) {
    int32_t next = 0;
    for (int32_t k1 = 0; k1 < 64; ++k1)
      for (int32_t k2 = 0; k2 < 64; ++k2) {
        const int16_t pair = (*table)[k1][k2];
        if (pair == TB_NO_PAIR) continue;
        EXPECT_FALSE(tbtest::Touching(k1, k2)) << k1 << " " << k2;
        EXPECT_EQ(pair, next) << k1 << " " << k2;
        ++next;
      }
    EXPECT_EQ(next, table == &tb_king_pairs_1806 ? TB_PAWN_PAIRS : TB_PAWNLESS_PAIRS);
  }
}

// pawns picks TbFold<true>; invert is passed through; folded_k1 and folded_k2 are the king squares
// expected after the fold.
struct FoldCase {
  const char* name;
  bool pawns;
  const char* k1;
  const char* k2;
  int32_t invert;
  const char* folded_k1;
  const char* folded_k2;
};

TEST(TablebaseFold, Examples) {
  const FoldCase cases[] = {
      {"pawnless, k1 on e5: the quadrant mirror", false, "e5", "a1", 0, "d4", "h8"},
      {"pawnless, k1 on b3: transposed", false, "b3", "h8", 0, "c2", "h8"},
      {"k1 on the diagonal, k2 above it: transposed", false, "c3", "a8", 0, "c3", "h1"},
      {"k1 on the diagonal, k2 below it: left alone", false, "c3", "h1", 0, "c3", "h1"},
      {"both kings on the diagonal: left alone", false, "d4", "a1", 0, "d4", "a1"},
      {"pawnless ignores invert", false, "c3", "h1", 1, "c3", "h1"},
      {"pawn class, inverted, k1 on f6", true, "f6", "a1", 1, "c3", "h8"},
      {"pawn class, k1 on e1", true, "e1", "e8", 0, "d1", "d8"},
      {"pawn class, k1 on d1 stays", true, "d1", "h8", 0, "d1", "h8"},
  };
  // Traced: f6 and a1 in a pawn class with invert set become f3 and a8 when the ranks flip, and c3
  // and h8 when the files mirror; b3 lies above the diagonal, so the transpose takes it to c2.
  for (const FoldCase& c : cases) {
    int32_t squares[] = {Sq(c.k1), Sq(c.k2)};
    // The two numbers after the array name the slots of k1 and k2 in it.
    if (c.pawns)
      TbFold<true>(squares, 0, 1, c.invert);
    else
      TbFold<false>(squares, 0, 1, c.invert);
    EXPECT_EQ(squares[0], Sq(c.folded_k1)) << c.name;
    EXPECT_EQ(squares[1], Sq(c.folded_k2)) << c.name;
  }
}

// Every placement of non-touching kings, once folded, must land on a numbered pair: in the pawn
// numbering with both values of invert, and in the pawnless one.
TEST(TablebaseFold, EveryKingPlacementMeetsAValidPair) {
  for (int32_t k1 = 0; k1 < 64; ++k1)
    for (int32_t k2 = 0; k2 < 64; ++k2) {
      if (tbtest::Touching(k1, k2)) continue;
      for (int32_t invert = 0; invert < 2; ++invert) {
        int32_t pawn[] = {k2, k1};  // k1 need not come first
        TbFold<true>(pawn, 1, 0, invert);
        EXPECT_NE(tb_king_pairs_1806[pawn[1]][pawn[0]], TB_NO_PAIR) << k1 << " " << k2;
      }
      int32_t pawnless[] = {k1, k2};
      TbFold<false>(pawnless, 0, 1, 0);
      EXPECT_NE(tb_king_pairs_462[pawnless[0]][pawnless[1]], TB_NO_PAIR) << k1 << " " << k2;
    }
}

// Cells run from rank 8 down, so b8 (57) is met before g1 (6); each finder here clears the cell it
// reports, which leaves the map empty at the end.
TEST(TablebaseFinders, ReportAndClearInCellOrder) {
  TbPieceMap map = {};
  map[CellOf(Sq("b8"))] = TB_KNIGHT;
  map[CellOf(Sq("g1"))] = TB_KNIGHT;
  map[CellOf(Sq("e4"))] = TB_KING;
  EXPECT_EQ(TbFindFirst(map, TB_KNIGHT), 57);
  EXPECT_EQ(map[CellOf(Sq("b8"))], TB_NONE);
  EXPECT_EQ(TbFindSecond(map, TB_KNIGHT), 6);
  EXPECT_EQ(TbFindKing(map), Sq("e4"));
  for (int32_t cell = 0; cell < MAILBOX_CELLS; ++cell) EXPECT_EQ(map[cell], TB_NONE) << cell;

  TbPieceMap corners = {};
  corners[CellOf(Sq("a1"))] = TB_KNIGHT;
  corners[CellOf(Sq("h8"))] = TB_KNIGHT;
  // h8's cell comes before a1's, so TbFindOne reports 63 and a1 is left for TbFindThird.
  EXPECT_EQ(TbFindOne(corners, TB_KNIGHT), 63);
  EXPECT_EQ(TbFindThird(corners, TB_KNIGHT), 0);  // a1 is square 0 too
  EXPECT_EQ(corners[CellOf(Sq("a1"))], TB_NONE);
}

// A missing kind reports square 0, the same as a man on a1 would, and clears nothing.
TEST(TablebaseFinders, AbsentKindGivesSquareZeroAndChangesNothing) {
  TbPieceMap map = {};
  map[CellOf(Sq("c5"))] = TB_ROOK;
  EXPECT_EQ(TbFindFirst(map, TB_QUEEN), 0);
  EXPECT_EQ(TbFindKing(map), 0);
  EXPECT_EQ(map[CellOf(Sq("c5"))], TB_ROOK);
}

TEST(TablebaseFinders, MapsFilledFromTheBoard) {
  Table t;
  ASSERT_TRUE(SetFen(t, "1n2k3/4p3/8/8/2Q5/8/1P6/4K2R w - - 0 1"));
  struct Case {
    const char* square;
    int32_t white_kind, black_kind;
  } cases[] = {{"e1", TB_KING, TB_NONE}, {"h1", TB_ROOK, TB_NONE},   {"b2", TB_PAWN, TB_NONE},
               {"c4", TB_QUEEN, TB_NONE}, {"e8", TB_NONE, TB_KING}, {"b8", TB_NONE, TB_KNIGHT},
               {"e7", TB_NONE, TB_PAWN},  {"d4", TB_NONE, TB_NONE}};
  // From the cells and from the bitboards.
  for (bool from_cells : {true, false}) {
    TbPieceMap white, black;
    for (int32_t cell = 0; cell < MAILBOX_CELLS; ++cell) white[cell] = black[cell] = 9;  // stale content
    // Every cell starts at 9, so a fill that skipped an empty cell would count it as a man.
    if (from_cells)
      TbFillPieceMaps(t.Array, white, black);
    else
      TbFillPieceMaps(t, white, black);
    int32_t white_men = 0, black_men = 0;
    for (int32_t cell = 0; cell < MAILBOX_CELLS; ++cell) {
      white_men += white[cell] != TB_NONE;
      black_men += black[cell] != TB_NONE;
    }
    EXPECT_EQ(white_men, 4) << from_cells;
    EXPECT_EQ(black_men, 3) << from_cells;
    for (const Case& c : cases) {
      EXPECT_EQ(white[CellOf(Sq(c.square))], c.white_kind) << c.square << " " << from_cells;
      EXPECT_EQ(black[CellOf(Sq(c.square))], c.black_kind) << c.square << " " << from_cells;
    }
  }
}

}  // namespace
