// The enumeration tables: allowed squares and their ordinals, and the base
// offsets and totals of every group of men.
#include <gtest/gtest.h>

#include <vector>

#include "tablebase/index/board_tables.h"
#include "tablebase/index/enumeration.h"
#include "tablebase/tb_support.h"

namespace {

using tbtest::Sq;

// The rule of allowed squares, from the tests' own attack geometry: with
// every square occupied a slider reaches only its neighbours, so only the
// checks given from contact are left out.
bool Allowed(int32_t kind, int32_t k2, int32_t s) {
  // Pawns of either kind never stand on the first or last rank (squares 0-7 and 56-63), and no man
  // stands on k2. Kind p stops there with no check test. The other kinds lose a square when the
  // man there attacks k2 on a full board.
  const bool pawn = kind == tb_enum::p || kind == tb_enum::P;
  if (pawn && (s < 8 || s > 55)) return false;
  if (s == k2) return false;
  if (kind == tb_enum::p) return true;
  const int32_t map_kind = kind == tb_enum::P ? TB_PAWN : kind;  // N..Q share their numbers
  return !tbtest::Attacks(map_kind, true, s, k2, ~0ull);
}

// Multiplies before dividing at each step. r is C(n, i), so r * (n - i) equals (i + 1) * C(n, i +
// 1) and divides exactly, and k = 0 gives 1. Choose(8, 2) runs 1 * 8 / 1 = 8, then 8 * 7 / 2 = 28.
uint32_t Choose(uint32_t n, int32_t k) {
  uint32_t r = 1;
  for (int32_t i = 0; i < k; ++i) r = r * (n - i) / (i + 1);
  return r;
}

// Places of one man of the kind in the pair: allowed squares less k1's.
uint32_t Room(int32_t kind, int32_t k1, int32_t k2) {
  // Room ignores the group's other men, so the counts built from it let unlike men share a square.
  uint32_t n = 0;
  for (int32_t s = 0; s < 64; ++s) n += Allowed(kind, k2, s) && s != k1;
  return n;
}

struct Group {
  std::vector<int32_t> kinds;  // strongest first
  bool pawnless;
  // Per-pair start offsets, one entry for each king pair of the pawn or pawnless pairing.
  uint32_t* base;
  // The number of values over all pairs, which is where the last pair's block ends.
  uint32_t total;
};

// Walks kinds with k >= j >= i, so each group appears once, strongest first. Single-man
// pawn-pairing groups are always taken; every other group is taken only when its base array
// exists.
std::vector<Group> BuiltGroups() {
  std::vector<Group> groups;
  for (int32_t k = 0; k < TB_ENUM_KINDS; ++k) {
    groups.push_back({{k}, false, tb_base1[k], tb_total1[k]});
    if (tb_base1_pawnless[k]) groups.push_back({{k}, true, tb_base1_pawnless[k], tb_total1_pawnless[k]});
    for (int32_t j = 0; j <= k; ++j) {
      if (tb_base2[k][j]) groups.push_back({{k, j}, false, tb_base2[k][j], tb_total2[k][j]});
      if (tb_base2_pawnless[k][j]) groups.push_back({{k, j}, true, tb_base2_pawnless[k][j], tb_total2_pawnless[k][j]});
      for (int32_t i = 0; i <= j; ++i) {
        if (tb_base3[k][j][i]) groups.push_back({{k, j, i}, false, tb_base3[k][j][i], tb_total3[k][j][i]});
        if (tb_base3_pawnless[k][j][i])
          groups.push_back({{k, j, i}, true, tb_base3_pawnless[k][j][i], tb_total3_pawnless[k][j][i]});
      }
    }
  }
  return groups;
}

class TablebaseEnumeration : public ::testing::Test {
 protected:
  void SetUp() override { TbBuildEnumerations(); }
};

TEST_F(TablebaseEnumeration, SquareCounts) {
  // With k2 on h8 the queen loses h8, g8, g7 and h7, leaving 60. With k2 on a1 the rook loses a1,
  // b1 and a2, leaving 61. With k2 on e4 the knight loses e4 and its eight targets, leaving 55.
  // With k2 on a8 the bishop loses a8 and b7, leaving 62. Kind p with k2 on e5 loses only e5 from
  // its 48 squares, leaving 47.
  EXPECT_EQ(tb_square_counts[tb_enum::P][Sq("h8")], 47);
  EXPECT_EQ(tb_square_counts[tb_enum::Q][Sq("h8")], 60);
  EXPECT_EQ(tb_square_counts[tb_enum::R][Sq("a1")], 61);
  EXPECT_EQ(tb_square_counts[tb_enum::p][Sq("e5")], 47);
  EXPECT_EQ(tb_square_counts[tb_enum::N][Sq("e4")], 55);
  EXPECT_EQ(tb_square_counts[tb_enum::B][Sq("a8")], 62);
}

TEST_F(TablebaseEnumeration, OrdinalsNumberTheAllowedSquaresInOrder) {
  for (int32_t kind = 0; kind < TB_ENUM_KINDS; ++kind)
    for (int32_t k2 = 0; k2 < 64; ++k2) {
      int32_t next = 0;
      for (int32_t s = 0; s < 64; ++s) {
        // Ordinals are indexed k2 * 64 + s and count allowed squares upward from square 0. The
        // count for each k2 must equal the next unused ordinal.
        const uint8_t ordinal = tb_square_ordinals[kind][k2 * 64 + s];
        if (Allowed(kind, k2, s))
          EXPECT_EQ(ordinal, next++) << kind << " " << k2 << " " << s;
        else
          EXPECT_EQ(ordinal, TB_NOT_ALLOWED) << kind << " " << k2 << " " << s;
      }
      EXPECT_EQ(tb_square_counts[kind][k2], next) << kind << " " << k2;
    }
  // Apart from the rule, kind P must have no ordinal on rank 1 or 8 for any k2.
  for (int32_t k2 = 0; k2 < 64; ++k2)
    for (int32_t file = 0; file < 8; ++file) {
      EXPECT_EQ(tb_square_ordinals[tb_enum::P][k2 * 64 + file], TB_NOT_ALLOWED);
      EXPECT_EQ(tb_square_ordinals[tb_enum::P][k2 * 64 + 56 + file], TB_NOT_ALLOWED);
    }
}

// Two of these totals reappear in the descriptor lengths: R pawnless 27036 and BN pawnless 1550621
// are the ranges that the krk and kbnk files fall short of.
TEST_F(TablebaseEnumeration, Totals) {
  using namespace tb_enum;
  struct Case {
    const char* group;
    uint32_t total, expected;
  } cases[] = {
      {"P", tb_total1[P], 81664},
      {"p", tb_total1[p], 84012},
      {"N", tb_total1[N], 102748},
      {"B", tb_total1[B], 106500},
      {"R", tb_total1[R], 105684},
      {"Q", tb_total1[Q], 100212},
      {"N pawnless", tb_total1_pawnless[N], 26282},
      {"R pawnless", tb_total1_pawnless[R], 27036},
      {"PP", tb_total2[P][P], 1806671},
      {"pp", tb_total2[p][p], 1912372},
      {"NP", tb_total2[N][P], 4648581},
      {"NN pawnless", tb_total2_pawnless[N][N], 735304},
      {"BN pawnless", tb_total2_pawnless[B][N], 1550621},
      {"PPP", tb_total3[P][P][P], 26061704},
      {"ppp", tb_total3[p][p][p], 28388716},
      {"NNN pawnless", tb_total3_pawnless[N][N][N], 13486227},
  };
  for (const Case& c : cases) EXPECT_EQ(c.total, c.expected) << c.group;
}

TEST_F(TablebaseEnumeration, BaseOffsets) {
  // Every group's first pair starts at offset 0. The pawnless N first pair holds 58 placements, so
  // the second pair starts at 58.
  for (int32_t k = 0; k < TB_ENUM_KINDS; ++k) EXPECT_EQ(tb_base1[k][0], 0u) << k;
  EXPECT_EQ(tb_base1_pawnless[tb_enum::N][1], 58u);
}

TEST_F(TablebaseEnumeration, GroupsBuiltAndGroupsLeftOut) {
  int32_t pawn_tables = 0, pawnless_tables = 0;
  // Counts the groups that BuiltGroups finds. The spot checks below show that left-out groups have
  // a null base, and that tb_total2[Q][p] holds a total of 0.
  for (const Group& g : BuiltGroups()) ++(g.pawnless ? pawnless_tables : pawn_tables);
  EXPECT_EQ(pawn_tables, 38);
  EXPECT_EQ(pawnless_tables, 34);
  using namespace tb_enum;
  EXPECT_EQ(tb_base1_pawnless[P], nullptr);
  EXPECT_EQ(tb_base2[P][p], nullptr);
  EXPECT_EQ(tb_total2[Q][p], 0u);
  EXPECT_EQ(tb_base2_pawnless[Q][P], nullptr);
  EXPECT_EQ(tb_base3[Q][Q][Q], nullptr);
  EXPECT_EQ(tb_base3_pawnless[Q][Q][P], nullptr);
  EXPECT_EQ(tb_base3[p][p][P], nullptr);
}

// Each pair's block holds exactly the placements of the group in that pair:
// like men as sets of distinct squares, unlike men independently.
TEST_F(TablebaseEnumeration, BlocksFollowEachOtherAndEndAtTheTotal) {
  for (const Group& g : BuiltGroups()) {
    // Pairs are visited by k1, then k2, ascending, so the blocks must be laid out in that order
    // for the running sum to match each base.
    const auto& pairs = g.pawnless ? tb_king_pairs_462 : tb_king_pairs_1806;
    uint32_t expected = 0;
    bool ok = true;
    for (int32_t k1 = 0; k1 < 64 && ok; ++k1)
      for (int32_t k2 = 0; k2 < 64 && ok; ++k2) {
        if (pairs[k1][k2] == TB_NO_PAIR) continue;
        // ok ends the walk at the first mismatch, so a wrong group is reported once instead of
        // once per pair.
        ok = g.base[pairs[k1][k2]] == expected;
        EXPECT_TRUE(ok) << "group of " << g.kinds.size() << " from kind " << g.kinds[0] << " pair " << k1 << " "
                        << k2;
        uint32_t placements = 1;
        // Kinds come strongest first, so like men are adjacent. Each run of r like men gives
        // C(room, r) sets, and the runs multiply: {B, B, N} gives C(room of B, 2) * room of N.
        for (size_t m = 0; m < g.kinds.size();) {
          size_t run = 1;
          while (m + run < g.kinds.size() && g.kinds[m + run] == g.kinds[m]) ++run;
          placements *= Choose(Room(g.kinds[m], k1, k2), static_cast<int32_t>(run));
          m += run;
        }
        expected += placements;
      }
    // The last block must end exactly at the group's total.
    EXPECT_EQ(g.total, expected);
  }
}

TEST_F(TablebaseEnumeration, SecondBuildChangesNothing) {
  // Records each array's address as well as its contents, so the second build must refill the same
  // arrays with identical values instead of allocating new ones.
  auto snapshot = [] {
    std::vector<uint64_t> s;
    for (int32_t kind = 0; kind < TB_ENUM_KINDS; ++kind) {
      s.push_back(reinterpret_cast<uintptr_t>(tb_square_ordinals[kind]));
      for (int32_t i = 0; i < 64 * 64; ++i) s.push_back(tb_square_ordinals[kind][i]);
      for (int32_t k2 = 0; k2 < 64; ++k2) s.push_back(tb_square_counts[kind][k2]);
    }
    for (const Group& g : BuiltGroups()) {
      s.push_back(reinterpret_cast<uintptr_t>(g.base));
      s.push_back(g.total);
      const int32_t pairs = g.pawnless ? TB_PAWNLESS_PAIRS : TB_PAWN_PAIRS;
      // Each base holds one entry per pair of its pairing.
      for (int32_t i = 0; i < pairs; ++i) s.push_back(g.base[i]);
    }
    return s;
  };
  const std::vector<uint64_t> before = snapshot();
  TbBuildEnumerations();
  EXPECT_EQ(snapshot(), before);
}

}  // namespace
