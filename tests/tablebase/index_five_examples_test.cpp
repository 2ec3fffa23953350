// The index functions of the five-man classes on worked positions: the
// documented examples with their whole index (leading value times the
// multiplier plus the number of the other men, the leading value computed
// here by the enumerator it names), the last number of the other men in
// every case, colour-reversed positions through the search's own path, the
// functions reached through the descriptors, and the fixed kppkp indices
// that the probe answers without reading.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "board/table.h"
#include "board/types.h"
#include "support/position_support.h"
#include "tablebase/descriptors.h"
#include "tablebase/five_men_support.h"
#include "tablebase/index/enumerators.h"
#include "tablebase/index/index_functions_kxykz.h"
#include "tablebase/index/index_functions_kxyzk.h"
#include "tablebase/material.h"
#include "tablebase/tb_support.h"

namespace {

using tbtest::CellOf;
using tbtest::Sq;

class TablebaseFiveMenExamples : public ::testing::Test {
 protected:
  void SetUp() override { TbBuildEnumerations(); }
};

using Men = std::initializer_list<std::pair<const char*, int32_t>>;

uint32_t IndexOf(TbIndexFn fn, Men first, Men second, int32_t invert = 0) {
  TbPieceMap a = {}, b = {};
  for (const auto& m : first) a[CellOf(Sq(m.first))] = m.second;
  for (const auto& m : second) b[CellOf(Sq(m.first))] = m.second;
  return fn(a, b, TB_NO_EP, invert);
}

uint32_t Pairs(uint32_t n) { return n * (n - 1) / 2; }
uint32_t Triples(uint32_t n) { return n * (n - 1) * (n - 2) / 6; }

constexpr int32_t K = TB_KING, P = TB_PAWN, N = TB_KNIGHT, B = TB_BISHOP, R = TB_ROOK, Q = TB_QUEEN;

TEST_F(TablebaseFiveMenExamples, TwoAgainstOne) {
  // Nothing to fold: c1 is in a1-d1-d4, off the diagonal.
  EXPECT_EQ(IndexOf(TbIndexW_kqrkn, {{"c1", K}, {"d5", Q}, {"h8", R}}, {{"f6", K}, {"g3", N}}),
            TbEnum2_QR_Pawnless(Sq("c1"), Sq("d5"), Sq("h8"), Sq("f6")) * 60 + 21);
  EXPECT_EQ(IndexOf(TbIndexB_kbnkr, {{"c1", K}, {"e5", B}, {"a8", N}}, {{"d3", K}, {"a5", R}}),
            TbEnum1_R_Pawnless(Sq("d3"), Sq("a5"), Sq("c1")) * 3660 + 33 * 60 + 52);

  // Black's king on the e-file: everything mirrored to the other wing.
  const uint32_t kppkp = TbEnum1_P_Flip(Sq("d8"), Sq("h7"), Sq("b1")) * 1081 + Pairs(30 - 8) + (14 - 8);
  EXPECT_EQ(IndexOf(TbIndexB_kppkp, {{"g1", K}, {"b2", P}, {"b4", P}}, {{"e8", K}, {"a7", P}}), kppkp);

  // c3 on the diagonal and b5 above it: transposed. Pawnless, so invert is
  // not read, and the board turned over is one of the folded symmetries.
  const uint32_t knnkb = TbEnum2_NN_Pawnless(Sq("c3"), Sq("g7"), Sq("b1"), Sq("e2")) * 60 + 32 - 3;
  EXPECT_EQ(IndexOf(TbIndexW_knnkb, {{"c3", K}, {"a2", N}, {"g7", N}}, {{"b5", K}, {"e1", B}}), knnkb);
  EXPECT_EQ(IndexOf(TbIndexW_knnkb, {{"c3", K}, {"a2", N}, {"g7", N}}, {{"b5", K}, {"e1", B}}, 1), knnkb);
  EXPECT_EQ(IndexOf(TbIndexW_knnkb, {{"c6", K}, {"a7", N}, {"g2", N}}, {{"b4", K}, {"e8", B}}, 1), knnkb);

  // Colours reversed: Black's king, queen and pawn are the class's White.
  EXPECT_EQ(IndexOf(TbIndexW_kqpkn, {{"e8", K}, {"h5", Q}, {"e7", P}}, {{"e1", K}, {"a6", N}}, 1),
            TbEnum2_QP(Sq("d1"), Sq("a4"), Sq("d2"), Sq("d8")) * 60 + 23 - 2);
}

TEST_F(TablebaseFiveMenExamples, ThreeAgainstTheBareKing) {
  // Black's king a1, White's c1: nothing to fold and the king pair is 0.
  EXPECT_EQ(IndexOf(TbIndexB_krbnk, {{"c1", K}, {"h1", R}, {"h2", B}, {"h3", N}}, {{"a1", K}}), 19039u);
  EXPECT_EQ(19039u, 5u * 3660 + 12 * 60 + 19);
  // The bishop pair skips the knight's square; the knight only the kings'.
  EXPECT_EQ(IndexOf(TbIndexB_kbbnk, {{"c1", K}, {"h1", B}, {"h2", B}, {"h3", N}}, {{"a1", K}}), 5167u);
  EXPECT_EQ(5167u, (Pairs(13) + 5) * 62 + 21);
  // Here the single bishop, in the higher place, is skipped by the knights.
  EXPECT_EQ(IndexOf(TbIndexB_kbnnk, {{"c1", K}, {"h1", B}, {"h2", N}, {"h3", N}}, {{"a1", K}}), 9352u);
  EXPECT_EQ(9352u, 5 * 1830 + Pairs(20) + 12);
  EXPECT_EQ(IndexOf(TbIndexB_kqqqk, {{"c1", K}, {"h1", Q}, {"h2", Q}, {"h3", Q}}, {{"a1", K}}), 1413u);
  EXPECT_EQ(1413u, Triples(21) + Pairs(13) + 5);
  // e5: quadrant mirror to d4, and the White king, now above the
  // diagonal, sends everything across it.
  EXPECT_EQ(IndexOf(TbIndexB_kqqqk, {{"c1", K}, {"h1", Q}, {"h2", Q}, {"h3", Q}}, {{"e5", K}}), 17321615u);
  EXPECT_EQ(17321615u, static_cast<uint32_t>(tb_king_pairs_462[Sq("d4")][Sq("h6")]) * 37820 + Triples(7) + Pairs(6) + 5);
}

// The last number of the other men in every case: the men of the side not
// to move on the highest squares they can take, so that the index is the
// leading value's block's last entry.
struct LastCase {
  const char* what;
  TbIndexFn fn;
  std::vector<std::pair<const char*, int32_t>> first, second;
  std::function<uint32_t()> lead;
  uint32_t multiplier;
};

std::vector<LastCase> LastCases() {
  const auto s = [](const char* name) { return Sq(name); };
  return {
      {"a piece against two", TbIndexW_kqrkn, {{"a1", K}, {"b3", Q}, {"c5", R}}, {{"e4", K}, {"h8", N}},
       [=] { return TbEnum2_QR_Pawnless(s("a1"), s("b3"), s("c5"), s("e4")); }, 60},
      {"a pawn against two pieces", TbIndexW_kbnkp, {{"b1", K}, {"c4", B}, {"a6", N}}, {{"f5", K}, {"h7", P}},
       [=] { return TbEnum2_BN(s("b1"), s("c4"), s("a6"), s("f5")); }, 48},
      {"a pawn against a piece and a pawn", TbIndexW_krpkp, {{"b1", K}, {"a5", R}, {"c2", P}}, {{"f6", K}, {"h7", P}},
       [=] { return TbEnum2_RP(s("b1"), s("a5"), s("c2"), s("f6")); }, 47},
      {"a pawn against two pawns", TbIndexW_kppkp, {{"b1", K}, {"a2", P}, {"c2", P}}, {{"f6", K}, {"h7", P}},
       [=] { return TbEnum2_PP(s("b1"), s("a2"), s("c2"), s("f6")); }, 46},
      {"two unlike pieces against one", TbIndexB_kqrkn, {{"c1", K}, {"h8", Q}, {"g8", R}}, {{"a1", K}, {"a3", N}},
       [=] { return TbEnum1_N_Pawnless(s("a1"), s("a3"), s("c1")); }, 3660},
      {"two like pieces against one", TbIndexB_krrkb, {{"c1", K}, {"g8", R}, {"h8", R}}, {{"a1", K}, {"a2", B}},
       [=] { return TbEnum1_B_Pawnless(s("a1"), s("a2"), s("c1")); }, 1830},
      {"a piece and a pawn against a piece", TbIndexB_kqpkr, {{"c3", K}, {"h8", Q}, {"h7", P}}, {{"a1", K}, {"b8", R}},
       [=] { return TbEnum1_R_B(s("a1"), s("b8"), s("c3")); }, 2880},
      {"a piece and a pawn against a pawn", TbIndexB_knpkp, {{"c3", K}, {"h8", N}, {"h7", P}}, {{"a1", K}, {"d5", P}},
       [=] { return TbEnum1_P_Flip(s("a1"), s("d5"), s("c3")); }, 2820},
      {"two pawns against a piece", TbIndexB_kppkn, {{"c3", K}, {"g7", P}, {"h7", P}}, {{"a1", K}, {"e1", N}},
       [=] { return TbEnum1_N_B(s("a1"), s("e1"), s("c3")); }, 1128},
      {"two pawns against a pawn", TbIndexB_kppkp, {{"c3", K}, {"g7", P}, {"h7", P}}, {{"a1", K}, {"b5", P}},
       [=] { return TbEnum1_P_Flip(s("a1"), s("b5"), s("c3")); }, 1081},
      {"a piece beside two pawns", TbIndexB_knppk, {{"c1", K}, {"h8", N}, {"a2", P}, {"b2", P}}, {{"a1", K}},
       [=] { return TbEnum2_pp_Flip(s("a1"), s("a2"), s("b2"), s("c1")); }, 60},
      {"two like pieces beside a pawn", TbIndexB_kbbpk, {{"c1", K}, {"h8", B}, {"g8", B}, {"a2", P}}, {{"a1", K}},
       [=] { return TbEnum1_p_Flip(s("a1"), s("a2"), s("c1")); }, 1830},
      {"two unlike pieces beside a pawn", TbIndexB_krnpk, {{"c1", K}, {"h8", R}, {"g8", N}, {"a2", P}}, {{"a1", K}},
       [=] { return TbEnum1_p_Flip(s("a1"), s("a2"), s("c1")); }, 3660},
      {"three like pieces", TbIndexB_kqqqk, {{"c1", K}, {"f8", Q}, {"g8", Q}, {"h8", Q}}, {{"a1", K}},
       [] { return 0u; }, 37820},
      {"a piece and a like pair", TbIndexB_kbnnk, {{"c1", K}, {"h8", B}, {"g8", N}, {"f8", N}}, {{"a1", K}},
       [] { return 0u; }, 113460},
      {"a like pair and a piece", TbIndexB_kbbnk, {{"c1", K}, {"f8", B}, {"g8", B}, {"h8", N}}, {{"a1", K}},
       [] { return 0u; }, 113460},
      {"three unlike pieces", TbIndexB_krbnk, {{"c1", K}, {"h8", R}, {"g8", B}, {"f8", N}}, {{"a1", K}},
       [] { return 0u; }, 226920},
      // The White king on b1 makes the king pair non-zero.
      {"three unlike pieces, another king pair", TbIndexB_krbnk, {{"b1", K}, {"h8", R}, {"g8", B}, {"f8", N}},
       {{"d4", K}}, [=] { return static_cast<uint32_t>(tb_king_pairs_462[s("d4")][s("b1")]); }, 226920},
  };
}

TEST_F(TablebaseFiveMenExamples, LastNumberOfTheOtherMenInEveryCase) {
  for (const LastCase& c : LastCases()) {
    TbPieceMap a = {}, b = {};
    for (const auto& m : c.first) a[CellOf(Sq(m.first))] = m.second;
    for (const auto& m : c.second) b[CellOf(Sq(m.first))] = m.second;
    EXPECT_EQ(c.fn(a, b, TB_NO_EP, 0), c.lead() * c.multiplier + c.multiplier - 1) << c.what;
  }
}

TEST_F(TablebaseFiveMenExamples, APawnAgainstTwoPiecesIsNumberedByItsSlotAlone) {
  // Z on h7 is number 47 wherever the other men stand.
  for (const char* king : {"a1", "b3", "d6", "c8"})
    for (const char* knight : {"a8", "f7", "g8", "b2"}) {
      TbPieceMap a = {}, b = {};
      a[CellOf(Sq(king))] = K;
      a[CellOf(Sq("e3"))] = B;
      a[CellOf(Sq(knight))] = N;
      b[CellOf(Sq("h1"))] = K;
      b[CellOf(Sq("h7"))] = P;
      if (std::string(king) == knight) continue;
      EXPECT_EQ(TbIndexW_kbnkp(a, b, TB_NO_EP, 0) % 48, 47u) << king << " " << knight;
    }
}

// The search's way in for positions whose colours are reversed against
// the class: count the men, look the class up, fill the maps from the
// board and call the function of the table side that the sign gives.
uint32_t ThroughTheSearchPath(const char* fen, int32_t id, int32_t expected_class, TbIndexFn expected_fn) {
  TbBuildMaterialTree();
  EXPECT_TRUE(TbRegisterClass(tb_descriptors[id]));
  Table t;
  EXPECT_TRUE(SetFen(t, fen));
  TbCountMaterial(t.Array);
  const int32_t cls = TbFindClass(tb_counters);
  EXPECT_EQ(cls, expected_class);
  TbPieceMap white, black;
  TbFillPieceMaps(t.Array, white, black);
  const bool reversed = cls < 0;
  const int32_t table_side = reversed ? 1 - t.side : t.side;
  const TbIndexFn fn = tb_descriptors[reversed ? -cls : cls].index_fn[table_side];
  EXPECT_EQ(fn, expected_fn);
  return reversed ? fn(black, white, TB_NO_EP, 1) : fn(white, black, TB_NO_EP, 0);
}

TEST_F(TablebaseFiveMenExamples, ColourReversedThroughTheSearchPath) {
  // Black: king e8, queen h5, pawn e7; White: king e1, knight a6.
  EXPECT_EQ(ThroughTheSearchPath("4k3/4p3/N7/7q/8/8/8/4K3 b - -", 87, -87, TbIndexW_kqpkn),
            TbEnum2_QP(Sq("d1"), Sq("a4"), Sq("d2"), Sq("d8")) * 60 + 21);
  // Black's three pawns against the bare White king, Black to move: the
  // same entry as White's pawns b2, c3, f4 with White to move.
  const uint32_t kpppk = ThroughTheSearchPath("4k3/1p6/2p5/5p2/8/8/8/4K3 b - -", 111, -111, TbIndexW_kpppk);
  EXPECT_EQ(kpppk, IndexOf(TbIndexW_kpppk, {{"e1", K}, {"b2", P}, {"c3", P}, {"f4", P}}, {{"e8", K}}));
  EXPECT_EQ(kpppk, TbEnum3_PPP(Sq("d1"), Sq("g2"), Sq("f3"), Sq("c4"), Sq("d8")));
  // And the class's own colours.
  EXPECT_EQ(ThroughTheSearchPath("4k3/8/8/8/5P2/2P5/1P6/4K3 w - -", 111, 111, TbIndexW_kpppk), kpppk);
}

TEST_F(TablebaseFiveMenExamples, DescriptorsHoldTheNamedFunctions) {
  const std::pair<int32_t, std::pair<TbIndexFn, TbIndexFn>> named[] = {
      {36, {TbIndexW_kppkp, TbIndexB_kppkp}},   {43, {TbIndexW_knpkb, TbIndexB_knpkb}},
      {68, {TbIndexW_krpkb, TbIndexB_krpkb}},   {87, {TbIndexW_kqpkn, TbIndexB_kqpkn}},
      {102, {TbIndexW_kqrkn, TbIndexB_kqrkn}},  {110, {TbIndexW_kqqkq, TbIndexB_kqqkq}},
      {111, {TbIndexW_kpppk, TbIndexB_kpppk}},  {119, {TbIndexW_kbbnk, TbIndexB_kbbnk}},
      {125, {TbIndexW_krbnk, TbIndexB_krbnk}},  {117, {TbIndexW_kbnnk, TbIndexB_kbnnk}},
      {145, {TbIndexW_kqqqk, TbIndexB_kqqqk}},
  };
  for (const auto& n : named) {
    EXPECT_EQ(tb_descriptors[n.first].index_fn[0], n.second.first) << tb_descriptors[n.first].name;
    EXPECT_EQ(tb_descriptors[n.first].index_fn[1], n.second.second) << tb_descriptors[n.first].name;
  }
  // Every five-man table has its own function.
  for (int32_t id = TB_FIRST_KXYKZ; id < TB_CLASSES; ++id)
    for (int32_t other = id + 1; other < TB_CLASSES; ++other)
      for (int32_t side = 0; side < TB_SIDES; ++side)
        EXPECT_NE(tb_descriptors[id].index_fn[side], tb_descriptors[other].index_fn[side]);
}

// Seven kppkp entries with Black to move hold a known wrong value, which
// the probe replaces without reading. Each is the index of exactly two
// positions, a position and its mirror; one of each was found by walking
// every kppkp placement with Black to move.
struct FixedEntry {
  const char* fen;
  uint32_t index;
};
const FixedEntry FIXED_KPPKP[] = {
    {"8/1p6/8/8/4P3/k1K1P3/8/8 b - -", 56802428}, {"8/8/1p6/8/4P3/k1K1P3/8/8 b - -", 56811076},
    {"8/1p6/8/8/4P3/k2KP3/8/8 b - -", 56849992},  {"8/8/1p6/8/4P3/k2KP3/8/8 b - -", 56858640},
    {"8/8/8/1p6/4P3/1k1KP3/8/8 b - -", 59592489}, {"8/8/8/1p6/4P3/2K1P3/k7/8 b - -", 67775659},
    {"8/8/8/1p6/4P3/4P3/1k6/3K4 b - -", 71071628},
};

// The position of a board in the class's frame (White's men first).
tbfive::Position FromBoard(const Table& t) {
  tbfive::Position p;
  int32_t white = 0, black = 0;
  for (int32_t cell = 21; cell <= 98; ++cell) {
    const int32_t row = cell / 10, col = cell % 10;
    if (col < 1 || col > 8) continue;
    const int32_t s = 8 * (9 - row) + col - 1;
    switch (t.Array[cell]) {
      case W_KING: p.K = s; break;
      case B_KING: p.k = s; break;
      case W_PAWN: p.man[white++] = s; break;
      case B_PAWN: p.man[2 + black++] = s; break;
      default: break;
    }
  }
  EXPECT_EQ(white, 2);
  EXPECT_EQ(black, 1);
  return p;
}

TEST_F(TablebaseFiveMenExamples, FixedKppkpEntriesAreLegalPositions) {
  const tbfive::FiveClass c = tbfive::ClassOf(36);
  for (const FixedEntry& e : FIXED_KPPKP) {
    EXPECT_EQ(ThroughTheSearchPath(e.fen, 36, 36, TbIndexB_kppkp), e.index) << e.fen;
    Table t;
    ASSERT_TRUE(SetFen(t, e.fen));
    ASSERT_EQ(t.side, 1);
    const tbfive::Position p = FromBoard(t);
    EXPECT_TRUE(tbfive::Legal(c, p, 1)) << e.fen;
    EXPECT_EQ(tbfive::IndexOf(c, tbfive::ImageOf(p, 1), 1), e.index) << e.fen << " mirrored";
    EXPECT_EQ(tbfive::IndexOf(c, p, 1, true), e.index) << e.fen << " colours reversed";
  }
}

}  // namespace
