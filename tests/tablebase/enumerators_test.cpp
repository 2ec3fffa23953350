// The enumerators: examples, order of like and unlike men, the flipped
// members, and for one member of every shape that the values of a pair's
// placements fill the pair's block exactly once each.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tablebase/index/enumerators.h"
#include "tablebase/tb_support.h"

namespace {

using tbtest::Sq;

class TablebaseEnumerators : public ::testing::Test {
 protected:
  void SetUp() override { TbBuildEnumerations(); }
};

// C(n, 2), so Pairs(8) = 28.
uint32_t Pairs(uint32_t n) { return n * (n - 1) / 2; }

TEST_F(TablebaseEnumerators, Examples) {
  // In pair (a1, c1) the pawn's values run from 0 at a2 to 47 at h7, and the next pair (a1, d1)
  // begins at 48, so that block holds 48 values.
  EXPECT_EQ(TbEnum1_P(Sq("a1"), Sq("a2"), Sq("c1")), 0u);
  EXPECT_EQ(TbEnum1_P(Sq("a1"), Sq("h7"), Sq("c1")), 47u);
  EXPECT_EQ(TbEnum1_P(Sq("a1"), Sq("a2"), Sq("d1")), 48u);
  EXPECT_EQ(TbEnum2_PP(Sq("a1"), Sq("a2"), Sq("b2"), Sq("c1")), 0u);
  // Passes the higher square first and still lands at Pairs(8) = 28.
  EXPECT_EQ(TbEnum2_PP(Sq("a1"), Sq("a3"), Sq("a2"), Sq("c1")), Pairs(8) + 0);
  // The (a1, d1) block follows the 58 knight squares of (a1, c1); b1 is its
  // first square, c1 the next (a1 holds a king).
  EXPECT_EQ(TbEnum1_N_Pawnless(Sq("a1"), Sq("b1"), Sq("d1")), 58u);
  EXPECT_EQ(TbEnum1_N_Pawnless(Sq("a1"), Sq("c1"), Sq("d1")), 59u);
}

TEST_F(TablebaseEnumerators, LikeMenInAnyOrderUnlikeMenNot) {
  const int32_t k1 = Sq("b1"), k2 = Sq("f6");
  const int32_t a = Sq("c2"), b = Sq("h3"), c = Sq("a7");
  // Swapping like men must not change the value. The three squares are sorted first because
  // next_permutation walks all six orders only when it starts from the lowest one.
  EXPECT_EQ(TbEnum2_PP(k1, a, b, k2), TbEnum2_PP(k1, b, a, k2));
  EXPECT_EQ(TbEnum2_QQ_Pawnless(k1, a, b, k2), TbEnum2_QQ_Pawnless(k1, b, a, k2));
  int32_t men[] = {a, b, c};
  std::sort(men, men + 3);
  const uint32_t nnn = TbEnum3_NNN_Pawnless(k1, men[0], men[1], men[2], k2);
  const uint32_t ppp = TbEnum3_PPP(k1, men[0], men[1], men[2], k2);
  do {
    EXPECT_EQ(TbEnum3_NNN_Pawnless(k1, men[0], men[1], men[2], k2), nnn);
    EXPECT_EQ(TbEnum3_PPP(k1, men[0], men[1], men[2], k2), ppp);
  } while (std::next_permutation(men, men + 3));
  // RNN may swap its last two men and QQP its first two, because only the like pair is free to
  // move.
  EXPECT_EQ(TbEnum3_RNN_Pawnless(k1, a, b, c, k2), TbEnum3_RNN_Pawnless(k1, a, c, b, k2));
  EXPECT_EQ(TbEnum3_QQP(k1, a, b, c, k2), TbEnum3_QQP(k1, b, a, c, k2));
  // Unlike men are numbered by role, so swapping their squares must give a different value.
  EXPECT_NE(TbEnum2_RN_Pawnless(k1, a, b, k2), TbEnum2_RN_Pawnless(k1, b, a, k2));
  EXPECT_NE(TbEnum2_NP(k1, a, b, k2), TbEnum2_NP(k1, b, a, k2));
}

// The kind-p groups without the mirror, which no index function uses.
constexpr auto& Plain_p = TbEnumOne<false, false, tb_enum::p>;
constexpr auto& Plain_pp = TbEnumTwo<false, false, tb_enum::p, tb_enum::p>;

TEST_F(TablebaseEnumerators, FlippedMembersReadTheMirroredBoard) {
  // Xor with 56 mirrors the rank and keeps the file. Pairs whose mirror is no pawn pair are
  // skipped, and the man ranges over ranks 2 to 7 while staying off both kings. ASSERT stops at
  // the first mismatch, since the loop covers every pair.
  for (int32_t k1 = 0; k1 < 64; ++k1)
    for (int32_t k2 = 0; k2 < 64; ++k2) {
      if (tb_king_pairs_1806[k1 ^ 56][k2 ^ 56] == TB_NO_PAIR) continue;
      for (int32_t s = 8; s < 56; ++s) {
        if (s == k1 || s == k2) continue;
        ASSERT_EQ(TbEnum1_p_Flip(k1, s, k2), Plain_p(k1 ^ 56, s ^ 56, k2 ^ 56)) << k1 << " " << k2 << " " << s;
        // The kind-P comparison is made only where the mirrored square has a kind-P ordinal.
        if (tb_square_ordinals[tb_enum::P][(k2 ^ 56) * 64 + (s ^ 56)] != TB_NOT_ALLOWED) {
          ASSERT_EQ(TbEnum1_P_Flip(k1, s, k2), TbEnum1_P(k1 ^ 56, s ^ 56, k2 ^ 56)) << k1 << " " << k2 << " " << s;
        }
      }
    }
  // The same mirror applied to two men: b8, c7, e5 and h8 become b1, c2, e4 and h1.
  EXPECT_EQ(TbEnum2_pp_Flip(Sq("b8"), Sq("c7"), Sq("e5"), Sq("h8")), Plain_pp(Sq("b1"), Sq("c2"), Sq("e4"), Sq("h1")));
}

// One member of each shape, with its kinds and numbering.
struct Member {
  const char* name;
  std::vector<int32_t> kinds;
  bool pawnless;
  bool flip;
  // Takes k1, the men's squares in kind order, and k2, so a member of any size is called the same
  // way.
  std::function<uint32_t(int32_t, const int32_t*, int32_t)> fn;
  // Only every pair_stride-th pair and the last pair are walked, which keeps the larger groups'
  // walks short.
  int32_t pair_stride;
};

// Returns the member's base array and writes its total through the out parameter. A group without
// tables gives a null base, and the test stops on it.
const uint32_t* BaseOf(const Member& m, uint32_t& total) {
  const auto& k = m.kinds;
  if (k.size() == 1) {
    total = m.pawnless ? tb_total1_pawnless[k[0]] : tb_total1[k[0]];
    return m.pawnless ? tb_base1_pawnless[k[0]] : tb_base1[k[0]];
  }
  if (k.size() == 2) {
    total = m.pawnless ? tb_total2_pawnless[k[0]][k[1]] : tb_total2[k[0]][k[1]];
    return m.pawnless ? tb_base2_pawnless[k[0]][k[1]] : tb_base2[k[0]][k[1]];
  }
  total = m.pawnless ? tb_total3_pawnless[k[0]][k[1]][k[2]] : tb_total3[k[0]][k[1]][k[2]];
  return m.pawnless ? tb_base3_pawnless[k[0]][k[1]][k[2]] : tb_base3[k[0]][k[1]][k[2]];
}

// Reads the built ordinal table instead of the rule, and also keeps men off k1.
bool AllowedFor(int32_t kind, int32_t k1, int32_t k2, int32_t s) {
  return s != k1 && tb_square_ordinals[kind][k2 * 64 + s] != TB_NOT_ALLOWED;
}

// Walks every placement of the men in one pair (in the frame the member
// numbers, so ranks mirrored for flipped members) and marks its value.
void CoverBlock(const Member& m, int32_t k1, int32_t k2, uint32_t first, uint32_t end) {
  // Holds one mark per value of the block [first, end). outside counts values past either end, and
  // repeated counts values met a second time.
  std::vector<uint8_t> seen(end - first, 0);
  const int32_t men = static_cast<int32_t>(m.kinds.size());
  int32_t squares[3] = {};
  // Squares are chosen in the unmirrored frame with AllowedFor. Then every square, kings included,
  // is xored with 56 before the call, so a flipped member sees the mirrored board yet must still
  // land in this pair's block.
  const int32_t mirror = m.flip ? 56 : 0;
  uint32_t outside = 0, repeated = 0;
  std::function<void(int32_t)> place = [&](int32_t i) {
    if (i == men) {
      int32_t given[3];
      for (int32_t j = 0; j < men; ++j) given[j] = squares[j] ^ mirror;
      const uint32_t v = m.fn(k1 ^ mirror, given, k2 ^ mirror);
      if (v < first || v >= end)
        ++outside;
      else if (seen[v - first]++)
        ++repeated;
      return;
    }
    // A like man starts one square above the previous one, so each set of like squares is walked
    // once. Unlike men start from 0, and because AllowedFor ignores the other men, they may share
    // squares.
    const bool like = i > 0 && m.kinds[i] == m.kinds[i - 1];
    for (int32_t s = like ? squares[i - 1] + 1 : 0; s < 64; ++s) {
      if (!AllowedFor(m.kinds[i], k1, k2, s)) continue;
      squares[i] = s;
      place(i + 1);
    }
  };
  place(0);
  EXPECT_EQ(outside, 0u) << m.name << " pair " << k1 << " " << k2;
  EXPECT_EQ(repeated, 0u) << m.name << " pair " << k1 << " " << k2;
  // With no value outside and none repeated, having no unmarked entry means the placements map
  // one-to-one onto the whole block.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 0), 0) << m.name << " pair " << k1 << " " << k2;
}

TEST_F(TablebaseEnumerators, EachPlacementOfAPairHasItsOwnValueInsideTheBlock) {
  using namespace tb_enum;
  const Member members[] = {
      {"P", {P}, false, false, [](int32_t a, const int32_t* s, int32_t b) { return TbEnum1_P(a, s[0], b); }, 1},
      {"P flipped", {P}, false, true,
       [](int32_t a, const int32_t* s, int32_t b) { return TbEnum1_P_Flip(a, s[0], b); }, 1},
      {"p flipped", {p}, false, true,
       [](int32_t a, const int32_t* s, int32_t b) { return TbEnum1_p_Flip(a, s[0], b); }, 1},
      {"R", {R}, false, false, [](int32_t a, const int32_t* s, int32_t b) { return TbEnum1_R_B(a, s[0], b); }, 1},
      {"N pawnless", {N}, true, false,
       [](int32_t a, const int32_t* s, int32_t b) { return TbEnum1_N_Pawnless(a, s[0], b); }, 1},
      {"PP", {P, P}, false, false, [](int32_t a, const int32_t* s, int32_t b) { return TbEnum2_PP(a, s[0], s[1], b); },
       7},
      {"pp flipped", {p, p}, false, true,
       [](int32_t a, const int32_t* s, int32_t b) { return TbEnum2_pp_Flip(a, s[0], s[1], b); }, 3},
      {"BB pawnless", {B, B}, true, false,
       [](int32_t a, const int32_t* s, int32_t b) { return TbEnum2_BB_Pawnless(a, s[0], s[1], b); }, 3},
      {"QP", {Q, P}, false, false, [](int32_t a, const int32_t* s, int32_t b) { return TbEnum2_QP(a, s[0], s[1], b); },
       7},
      {"RN", {R, N}, false, false, [](int32_t a, const int32_t* s, int32_t b) { return TbEnum2_RN(a, s[0], s[1], b); },
       7},
      {"QR pawnless", {Q, R}, true, false,
       [](int32_t a, const int32_t* s, int32_t b) { return TbEnum2_QR_Pawnless(a, s[0], s[1], b); }, 3},
      {"PPP", {P, P, P}, false, false,
       [](int32_t a, const int32_t* s, int32_t b) { return TbEnum3_PPP(a, s[0], s[1], s[2], b); }, 101},
      {"ppp flipped", {p, p, p}, false, true,
       [](int32_t a, const int32_t* s, int32_t b) { return TbEnum3_ppp_Flip(a, s[0], s[1], s[2], b); }, 101},
      {"QQN pawnless (like pair first)", {Q, Q, N}, true, false,
       [](int32_t a, const int32_t* s, int32_t b) { return TbEnum3_QQN_Pawnless(a, s[0], s[1], s[2], b); }, 47},
      {"RRP (like pair first)", {R, R, P}, false, false,
       [](int32_t a, const int32_t* s, int32_t b) { return TbEnum3_RRP(a, s[0], s[1], s[2], b); }, 101},
      {"BPP (like pair last)", {B, P, P}, false, false,
       [](int32_t a, const int32_t* s, int32_t b) { return TbEnum3_BPP(a, s[0], s[1], s[2], b); }, 101},
      {"QBB pawnless (like pair last)", {Q, B, B}, true, false,
       [](int32_t a, const int32_t* s, int32_t b) { return TbEnum3_QBB_Pawnless(a, s[0], s[1], s[2], b); }, 47},
      {"RBP", {R, B, P}, false, false,
       [](int32_t a, const int32_t* s, int32_t b) { return TbEnum3_RBP(a, s[0], s[1], s[2], b); }, 101},
      {"QRN pawnless", {Q, R, N}, true, false,
       [](int32_t a, const int32_t* s, int32_t b) { return TbEnum3_QRN_Pawnless(a, s[0], s[1], s[2], b); }, 47},
  };
  for (const Member& m : members) {
    uint32_t total = 0;
    const uint32_t* base = BaseOf(m, total);
    ASSERT_NE(base, nullptr) << m.name;
    const auto& pairs = m.pawnless ? tb_king_pairs_462 : tb_king_pairs_1806;
    // The last pair has no next base, so its block ends at the group total.
    const int32_t last = (m.pawnless ? TB_PAWNLESS_PAIRS : TB_PAWN_PAIRS) - 1;
    for (int32_t k1 = 0; k1 < 64; ++k1)
      for (int32_t k2 = 0; k2 < 64; ++k2) {
        const int32_t pair = pairs[k1][k2];
        // Skips pairs that are off the stride but always keeps the last pair, whose end comes from
        // the total.
        if (pair == TB_NO_PAIR || (pair % m.pair_stride != 0 && pair != last)) continue;
        CoverBlock(m, k1, k2, base[pair], pair == last ? total : base[pair + 1]);
      }
  }
}

}  // namespace
