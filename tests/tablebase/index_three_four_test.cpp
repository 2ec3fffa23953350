// The index functions of the three- and four-man classes: the worked
// examples, and for every class and side the documented formula (leading
// enumerator and the numbers of the other men) on random legal positions,
// folded here by the rule rather than by the engine's fold.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <random>
#include <string>

#include "board/table.h"
#include "support/position_support.h"
#include "tablebase/descriptors.h"
#include "tablebase/index/enumerators.h"
#include "tablebase/index/index_functions.h"
#include "tablebase/material.h"
#include "tablebase/tb_support.h"

namespace {

using tbtest::CellOf;
using tbtest::FileOf;
using tbtest::RankOf;
using tbtest::Sq;

// Rebuilds the enumerations before every test, so each test runs after TbBuildEnumerations
// whatever order the tests run in.
class TablebaseIndex : public ::testing::Test {
 protected:
  void SetUp() override { TbBuildEnumerations(); }
};

// Builds the two maps from square names and calls the function.
uint32_t IndexOf(TbIndexFn fn, std::initializer_list<std::pair<const char*, int32_t>> first,
                 std::initializer_list<std::pair<const char*, int32_t>> second, int32_t invert = 0) {
  // Both maps start all zero, so every cell not named holds no man; each name goes through Sq and
  // then CellOf to reach its mailbox cell.
  TbPieceMap a = {}, b = {};
  for (const auto& m : first) a[CellOf(Sq(m.first))] = m.second;
  for (const auto& m : second) b[CellOf(Sq(m.first))] = m.second;
  // No en-passant square is given; invert is passed on unchanged, and it is 1 only in the
  // colour-reversed example.
  return fn(a, b, TB_NO_EP, invert);
}

TEST_F(TablebaseIndex, WorkedExamples) {
  EXPECT_EQ(IndexOf(TbIndexB_kqk, {{"c1", TB_KING}, {"h8", TB_QUEEN}}, {{"a1", TB_KING}}), 61u);
  // These two lines are a pair: the d-file position is the e-file one mirrored in the d/e line,
  // and a class with a pawn folds that mirror away, so both give 10487.
  EXPECT_EQ(IndexOf(TbIndexW_kpk, {{"e1", TB_KING}, {"e2", TB_PAWN}}, {{"e8", TB_KING}}), 10487u);
  EXPECT_EQ(IndexOf(TbIndexW_kpk, {{"d1", TB_KING}, {"d2", TB_PAWN}}, {{"d8", TB_KING}}), 10487u);
  // The same men with the other side to move go through the black-to-move function and get an
  // index of their own, 10854.
  EXPECT_EQ(IndexOf(TbIndexB_kpk, {{"e1", TB_KING}, {"e2", TB_PAWN}}, {{"e8", TB_KING}}), 10854u);
  // Colours reversed: Black's king and pawn are the class's White.
  EXPECT_EQ(IndexOf(TbIndexW_kpk, {{"e8", TB_KING}, {"e7", TB_PAWN}}, {{"e1", TB_KING}}, 1), 10487u);
  EXPECT_EQ(IndexOf(TbIndexW_krk, {{"e5", TB_KING}, {"a1", TB_ROOK}}, {{"h8", TB_KING}}), 25337u);
  // The two knights are given in both orders; like men are unordered, so each order must give the
  // same index from both functions.
  for (const auto& knights : {std::make_pair("b1", "g1"), std::make_pair("g1", "b1")}) {
    EXPECT_EQ(IndexOf(TbIndexW_knnk, {{"c3", TB_KING}, {knights.first, TB_KNIGHT}, {knights.second, TB_KNIGHT}},
                      {{"e8", TB_KING}}),
              587597u);
    EXPECT_EQ(IndexOf(TbIndexB_knnk, {{"c3", TB_KING}, {knights.first, TB_KNIGHT}, {knights.second, TB_KNIGHT}},
                      {{"e8", TB_KING}}),
              357333u);
  }
}

// Checks two things: after the call both maps read all zero, and passing an en-passant square
// leaves the index as it was.
TEST_F(TablebaseIndex, FunctionsConsumeTheirMapsAndIgnoreEnPassant) {
  TbPieceMap a = {}, b = {};
  a[CellOf(Sq("c2"))] = TB_KING;
  a[CellOf(Sq("d4"))] = TB_PAWN;
  b[CellOf(Sq("g7"))] = TB_KING;
  b[CellOf(Sq("e4"))] = TB_PAWN;
  // Copies are taken before the first call, because that call leaves a and b empty.
  TbPieceMap a2, b2;
  std::copy(std::begin(a), std::end(a), a2);
  std::copy(std::begin(b), std::end(b), b2);
  const uint32_t plain = TbIndexB_kpkp(a, b, TB_NO_EP, 0);
  // d3 would be the en-passant square behind a black pawn on d4, yet the index must match the call
  // made with TB_NO_EP.
  EXPECT_EQ(TbIndexB_kpkp(a2, b2, Sq("d3"), 0), plain);
  // The first call emptied its maps; the loop checks every cell of both.
  for (int32_t cell = 0; cell < MAILBOX_CELLS; ++cell) EXPECT_TRUE(a[cell] == 0 && b[cell] == 0) << cell;
}

// The search's way in: count, look the class up, fill the maps, pick the
// table by the sign of the class id.
TEST_F(TablebaseIndex, ColourReversedKpkThroughTheClassLookup) {
  // Builds the tree, then registers kpk (descriptor 1), so the material count below has a class to
  // find.
  TbBuildMaterialTree();
  ASSERT_TRUE(TbRegisterClass(tb_descriptors[1]));
  Table t;
  // Black has the king and pawn and is to move, so the position is kpk with its colours reversed.
  ASSERT_TRUE(SetFen(t, "4k3/4p3/8/8/8/8/8/4K3 b - - 0 1"));
  TbCountMaterial(t.Array);
  const int32_t cls = TbFindClass(tb_counters);
  // The material is found only with the colours swapped, so the class id comes back as -1 rather
  // than 1.
  ASSERT_EQ(cls, -1);
  TbPieceMap white, black;
  TbFillPieceMaps(t.Array, white, black);
  // With colours reversed, the board's side to move picks the class's other table: black to move
  // (side 1) gives table side 0, the white-to-move function.
  const int32_t table_side = 1 - t.side;
  EXPECT_EQ(tb_descriptors[-cls].index_fn[table_side], &TbIndexW_kpk);
  // Black's map goes first as the class's White, with invert 1; this gives 10487, the same as the
  // hand-built reversed example in WorkedExamples.
  EXPECT_EQ(tb_descriptors[-cls].index_fn[table_side](black, white, TB_NO_EP, 1), 10487u);
}

// ---- The documented formula of every class and side ----

using Enum1 = uint32_t (*)(int32_t, int32_t, int32_t);
using Enum2 = uint32_t (*)(int32_t, int32_t, int32_t, int32_t);

// Sorts classes by the shape of their formula: one man, pawn against pawn, man against pawn, man
// against man, two pawns, man and pawn, two like men, two unlike men.
enum Family { kXk_pawn, kXk, kpkp, kXkp, kXkY, kppk, kXpk, kXXk, kXYk };

// One row per class id: the two index functions expected in its descriptor, its family, and the
// enumerators its formula uses. w1 and w2 are the white-to-move enumerators over one or two men,
// b1 and b2 the black-to-move ones; a formula that needs none of a kind leaves it null.
struct ClassFormula {
  int32_t id;
  TbIndexFn white_fn, black_fn;
  Family family;
  Enum1 w1;
  Enum2 w2;
  Enum1 b1;
  Enum2 b2;
};

// Rows run through ids 1 to 35 in order; the test looks each descriptor up by the row's id.
const ClassFormula FORMULAS[] = {
    {1, TbIndexW_kpk, TbIndexB_kpk, kXk_pawn, TbEnum1_P, nullptr, TbEnum1_p_Flip, nullptr},
    {2, TbIndexW_knk, TbIndexB_knk, kXk, TbEnum1_N_Pawnless, nullptr, nullptr, nullptr},
    {3, TbIndexW_kbk, TbIndexB_kbk, kXk, TbEnum1_B_Pawnless, nullptr, nullptr, nullptr},
    {4, TbIndexW_krk, TbIndexB_krk, kXk, TbEnum1_R_Pawnless, nullptr, nullptr, nullptr},
    {5, TbIndexW_kqk, TbIndexB_kqk, kXk, TbEnum1_Q_Pawnless, nullptr, nullptr, nullptr},
    {6, TbIndexW_kpkp, TbIndexB_kpkp, kpkp, TbEnum1_P, nullptr, TbEnum1_P_Flip, nullptr},
    {7, TbIndexW_knkp, TbIndexB_knkp, kXkp, TbEnum1_N, nullptr, TbEnum1_P_Flip, nullptr},
    {8, TbIndexW_knkn, TbIndexB_knkn, kXkY, TbEnum1_N_Pawnless, nullptr, TbEnum1_N_Pawnless, nullptr},
    {9, TbIndexW_kbkp, TbIndexB_kbkp, kXkp, TbEnum1_B, nullptr, TbEnum1_P_Flip, nullptr},
    {10, TbIndexW_kbkn, TbIndexB_kbkn, kXkY, TbEnum1_B_Pawnless, nullptr, TbEnum1_N_Pawnless, nullptr},
    {11, TbIndexW_kbkb, TbIndexB_kbkb, kXkY, TbEnum1_B_Pawnless, nullptr, TbEnum1_B_Pawnless, nullptr},
    {12, TbIndexW_krkp, TbIndexB_krkp, kXkp, TbEnum1_R, nullptr, TbEnum1_P_Flip, nullptr},
    {13, TbIndexW_krkn, TbIndexB_krkn, kXkY, TbEnum1_R_Pawnless, nullptr, TbEnum1_N_Pawnless, nullptr},
    {14, TbIndexW_krkb, TbIndexB_krkb, kXkY, TbEnum1_R_Pawnless, nullptr, TbEnum1_B_Pawnless, nullptr},
    {15, TbIndexW_krkr, TbIndexB_krkr, kXkY, TbEnum1_R_Pawnless, nullptr, TbEnum1_R_Pawnless, nullptr},
    {16, TbIndexW_kqkp, TbIndexB_kqkp, kXkp, TbEnum1_Q, nullptr, TbEnum1_P_Flip, nullptr},
    {17, TbIndexW_kqkn, TbIndexB_kqkn, kXkY, TbEnum1_Q_Pawnless, nullptr, TbEnum1_N_Pawnless, nullptr},
    {18, TbIndexW_kqkb, TbIndexB_kqkb, kXkY, TbEnum1_Q_Pawnless, nullptr, TbEnum1_B_Pawnless, nullptr},
    {19, TbIndexW_kqkr, TbIndexB_kqkr, kXkY, TbEnum1_Q_Pawnless, nullptr, TbEnum1_R_Pawnless, nullptr},
    {20, TbIndexW_kqkq, TbIndexB_kqkq, kXkY, TbEnum1_Q_Pawnless, nullptr, TbEnum1_Q_Pawnless, nullptr},
    {21, TbIndexW_kppk, TbIndexB_kppk, kppk, nullptr, TbEnum2_PP, nullptr, TbEnum2_pp_Flip},
    {22, TbIndexW_knpk, TbIndexB_knpk, kXpk, nullptr, TbEnum2_NP, TbEnum1_p_Flip, nullptr},
    {23, TbIndexW_knnk, TbIndexB_knnk, kXXk, nullptr, TbEnum2_NN_Pawnless, nullptr, nullptr},
    {24, TbIndexW_kbpk, TbIndexB_kbpk, kXpk, nullptr, TbEnum2_BP, TbEnum1_p_Flip, nullptr},
    {25, TbIndexW_kbnk, TbIndexB_kbnk, kXYk, nullptr, TbEnum2_BN_Pawnless, nullptr, nullptr},
    {26, TbIndexW_kbbk, TbIndexB_kbbk, kXXk, nullptr, TbEnum2_BB_Pawnless, nullptr, nullptr},
    {27, TbIndexW_krpk, TbIndexB_krpk, kXpk, nullptr, TbEnum2_RP, TbEnum1_p_Flip, nullptr},
    {28, TbIndexW_krnk, TbIndexB_krnk, kXYk, nullptr, TbEnum2_RN_Pawnless, nullptr, nullptr},
    {29, TbIndexW_krbk, TbIndexB_krbk, kXYk, nullptr, TbEnum2_RB_Pawnless, nullptr, nullptr},
    {30, TbIndexW_krrk, TbIndexB_krrk, kXXk, nullptr, TbEnum2_RR_Pawnless, nullptr, nullptr},
    {31, TbIndexW_kqpk, TbIndexB_kqpk, kXpk, nullptr, TbEnum2_QP, TbEnum1_p_Flip, nullptr},
    {32, TbIndexW_kqnk, TbIndexB_kqnk, kXYk, nullptr, TbEnum2_QN_Pawnless, nullptr, nullptr},
    {33, TbIndexW_kqbk, TbIndexB_kqbk, kXYk, nullptr, TbEnum2_QB_Pawnless, nullptr, nullptr},
    {34, TbIndexW_kqrk, TbIndexB_kqrk, kXYk, nullptr, TbEnum2_QR_Pawnless, nullptr, nullptr},
    {35, TbIndexW_kqqk, TbIndexB_kqqk, kXXk, nullptr, TbEnum2_QQ_Pawnless, nullptr, nullptr},
};

// Counts the squares below s that are not listed, which numbers s among the free squares. Example:
// s = 10 with {3, 7, 12} listed gives 10 - 2 = 8. It assumes s is not itself listed.
uint32_t FreeRank(int32_t s, std::initializer_list<int32_t> listed) {
  uint32_t r = static_cast<uint32_t>(s);
  for (int32_t l : listed) r -= l < s;
  return r;
}
// n choose 2. Pairs(5) = 10 is the number of unordered pairs below the pair whose larger rank is
// 5.
uint32_t Pairs(uint32_t n) { return n * (n - 1) / 2; }
// Reads tb_king_pairs_462 for the two kings in the order given.
uint32_t KK462(int32_t a, int32_t b) { return static_cast<uint32_t>(tb_king_pairs_462[a][b]); }

// K, k and the men x, y in name order, after the fold around k1.
struct Folded {
  // K is White's king and k Black's; x and y are the other men in the order of the class name,
  // White's first. y is unused in classes with one man.
  int32_t K, k, x, y;
};

// Hands the fold to tbtest::FoldByRule with a callback that maps all four squares through the same
// f, so the men stay together under each symmetry.
Folded Fold(Folded p, bool pawns, int32_t side) {
  return tbtest::FoldByRule(p, pawns, side, [](Folded& q, auto f) {
    q.K = f(q.K);
    q.k = f(q.k);
    q.x = f(q.x);
    q.y = f(q.y);
  });
}

// Builds the index from the formula. With White to move, w1 or w2 leads and the remaining man's
// number is added after multiplying by its count of places. With Black to move, the leading
// enumerator is taken from Black's king. In kpkp, y counts among 47 pawn squares once x's square
// is removed: x = 20 and y = 30 give 30 - 8 - 1 = 21.
uint32_t Expected(const ClassFormula& c, int32_t side, const Folded& f) {
  const int32_t K = f.K, k = f.k, x = f.x, y = f.y;
  if (side == 0) {
    switch (c.family) {
      case kXk_pawn:
      case kXk: return c.w1(K, x, k);
      case kpkp: return c.w1(K, x, k) * 47 + (y - 8 - (y > x));
      case kXkp: return c.w1(K, x, k) * 48 + (y - 8);
      case kXkY: return c.w1(K, x, k) * 61 + FreeRank(y, {K, k, x});
      default: return c.w2(K, x, y, k);
    }
  }
  switch (c.family) {
    case kXk_pawn: return c.b1(k, x, K);
    // 62 places are left for the one man once both kings stand.
    case kXk: return KK462(k, K) * 62 + FreeRank(x, {K, k});
    case kpkp: return c.b1(k, y, K) * 47 + (x - 8 - (x > y));
    case kXkp:
    case kXkY: return c.b1(k, y, K) * 61 + FreeRank(x, {K, k, y});
    case kppk: return c.b2(k, x, y, K);
    case kXpk: return c.b1(k, y, K) * 61 + FreeRank(x, {K, k, y});
    // 1891 = Pairs(62). The unordered pair is numbered by its larger free rank b and then the
    // smaller a: free ranks 3 and 5 give Pairs(5) + 3 = 13.
    case kXXk: {
      const int32_t a = std::min(x, y), b = std::max(x, y);
      return KK462(k, K) * 1891 + Pairs(FreeRank(b, {K, k})) + FreeRank(a, {K, k});
    }
    // 3782 = 62 × 61: x has 62 free squares and y has 61 once x stands.
    case kXYk: return KK462(k, K) * 3782 + FreeRank(x, {K, k}) * 61 + FreeRank(y, {K, k, x});
  }
  return 0;
}

TEST_F(TablebaseIndex, EveryClassFollowsItsFormula) {
  // Each class and side must pass 4000 accepted positions; rejected draws do not count.
  constexpr int32_t POSITIONS_PER_TABLE = 4000;
  // The seed is fixed, so a failing position comes back on every run.
  std::mt19937 random(20240611);
  for (const ClassFormula& c : FORMULAS) {
    const TbDescriptor& d = tb_descriptors[c.id];
    // Checks that the descriptor holds the functions the row expects before any index is compared.
    EXPECT_EQ(d.index_fn[0], c.white_fn) << d.name;
    EXPECT_EQ(d.index_fn[1], c.black_fn) << d.name;
    // Kinds are White's men and then Black's, so a position m below men.white.size() belongs to
    // White.
    const tbtest::ClassMen men = tbtest::ClassMenFromName(d.name);
    const bool pawns = men.HasPawn();
    std::vector<int32_t> kinds = men.white;
    kinds.insert(kinds.end(), men.black.begin(), men.black.end());
    for (int32_t side = 0; side < TB_SIDES; ++side) {
      for (int32_t n = 0; n < POSITIONS_PER_TABLE;) {
        // The kings are drawn over the whole board; x and y stay -1 until the men are drawn.
        Folded p{static_cast<int32_t>(random() % 64), static_cast<int32_t>(random() % 64), -1, -1};
        int32_t squares[2] = {-1, -1};
        bool ok = !tbtest::Touching(p.K, p.k);
        uint64_t occupied = (1ull << p.K) | (1ull << p.k);
        for (size_t m = 0; m < kinds.size() && ok; ++m) {
          const bool pawn = kinds[m] == TB_PAWN;
          // Pawns are drawn from squares 8 to 55, so they never stand on the first or last rank. A
          // man drawn onto an occupied square rejects the whole draw.
          squares[m] = pawn ? 8 + static_cast<int32_t>(random() % 48) : static_cast<int32_t>(random() % 64);
          ok = !((occupied >> squares[m]) & 1);
          occupied |= 1ull << squares[m];
        }
        for (size_t m = 0; m < kinds.size() && ok; ++m) {
          const int32_t owner = m < men.white.size() ? 0 : 1;
          // A man of the side to move must not attack the other king, or the side not to move
          // would be in check. Attacks gets the full occupancy, so sliders are blocked.
          if (owner == side) ok = !tbtest::Attacks(kinds[m], owner == 0, squares[m], side == 0 ? p.k : p.K, occupied);
        }
        if (!ok) continue;
        ++n;
        p.x = squares[0];
        p.y = kinds.size() > 1 ? squares[1] : -1;
        TbPieceMap first = {}, second = {};
        first[CellOf(p.K)] = TB_KING;
        second[CellOf(p.k)] = TB_KING;
        for (size_t m = 0; m < kinds.size(); ++m)
          (m < men.white.size() ? first : second)[CellOf(squares[m])] = kinds[m];
        // The engine's own function, with invert 0, gives the index that the folded formula must
        // match.
        const uint32_t index = (side == 0 ? c.white_fn : c.black_fn)(first, second, TB_NO_EP, 0);
        Folded folded = p;
        if (kinds.size() == 1) folded.y = 0;  // carried through the fold unused
        folded = Fold(folded, pawns, side);
        // ASSERT stops at the first mismatch and prints the unfolded squares, so the position can
        // be rebuilt.
        ASSERT_EQ(index, Expected(c, side, folded))
            << d.name << " side " << side << " K " << p.K << " k " << p.k << " x " << p.x << " y " << p.y;
      }
    }
  }
}

}  // namespace
