// The index functions of every class of five men, both sides to move,
// against the documented numbering of their family: the leading value from
// the enumerator named by the class's shape, and the other men by free
// ranks and pawn slots, each case with its own multiplier. The positions
// are random and legal and are folded here by the rule, not by the
// engine's fold; the enumerators are taken by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <map>
#include <random>
#include <string>

#include "tablebase/five_men_support.h"
#include "tablebase/index/enumerators.h"
#include "tablebase/tb_support.h"

namespace {

using tbfive::FiveClass;
using tbfive::Position;
using tbtest::FileOf;
using tbtest::RankOf;

using Enum1 = uint32_t (*)(int32_t, int32_t, int32_t);
using Enum2 = uint32_t (*)(int32_t, int32_t, int32_t, int32_t);
using Enum3 = uint32_t (*)(int32_t, int32_t, int32_t, int32_t, int32_t);

// NAMED pairs the spelled name of an enumerator with its pointer, so each map below is keyed by
// the exact identifier text that the formulas build.
#define NAMED(f) {#f, f}
// Enumerators of one man between two kings, called as (first king, man, second king).
const std::map<std::string, Enum1> ENUM1 = {
    NAMED(TbEnum1_P_Flip),     NAMED(TbEnum1_p_Flip),     NAMED(TbEnum1_N_B),        NAMED(TbEnum1_B_B),
    NAMED(TbEnum1_R_B),        NAMED(TbEnum1_Q_B),        NAMED(TbEnum1_N_Pawnless), NAMED(TbEnum1_B_Pawnless),
    NAMED(TbEnum1_R_Pawnless), NAMED(TbEnum1_Q_Pawnless),
};
// Enumerators of two men between two kings, called as (K, x, y, k).
const std::map<std::string, Enum2> ENUM2 = {
    NAMED(TbEnum2_PP),          NAMED(TbEnum2_NP),          NAMED(TbEnum2_BP),          NAMED(TbEnum2_RP),
    NAMED(TbEnum2_QP),          NAMED(TbEnum2_pp_Flip),     NAMED(TbEnum2_NN),          NAMED(TbEnum2_BN),
    NAMED(TbEnum2_BB),          NAMED(TbEnum2_RN),          NAMED(TbEnum2_RB),          NAMED(TbEnum2_RR),
    NAMED(TbEnum2_QN),          NAMED(TbEnum2_QB),          NAMED(TbEnum2_QR),          NAMED(TbEnum2_QQ),
    NAMED(TbEnum2_NN_Pawnless), NAMED(TbEnum2_BN_Pawnless), NAMED(TbEnum2_BB_Pawnless), NAMED(TbEnum2_RN_Pawnless),
    NAMED(TbEnum2_RB_Pawnless), NAMED(TbEnum2_RR_Pawnless), NAMED(TbEnum2_QN_Pawnless), NAMED(TbEnum2_QB_Pawnless),
    NAMED(TbEnum2_QR_Pawnless), NAMED(TbEnum2_QQ_Pawnless),
};
// Enumerators of three men between two kings, called as (K, x, y, z, k).
const std::map<std::string, Enum3> ENUM3 = {
    NAMED(TbEnum3_PPP),          NAMED(TbEnum3_NPP),          NAMED(TbEnum3_NNP),          NAMED(TbEnum3_BPP),
    NAMED(TbEnum3_BNP),          NAMED(TbEnum3_BBP),          NAMED(TbEnum3_RPP),          NAMED(TbEnum3_RNP),
    NAMED(TbEnum3_RBP),          NAMED(TbEnum3_RRP),          NAMED(TbEnum3_QPP),          NAMED(TbEnum3_QNP),
    NAMED(TbEnum3_QBP),          NAMED(TbEnum3_QRP),          NAMED(TbEnum3_QQP),          NAMED(TbEnum3_ppp_Flip),
    NAMED(TbEnum3_NNN_Pawnless), NAMED(TbEnum3_BNN_Pawnless), NAMED(TbEnum3_BBN_Pawnless), NAMED(TbEnum3_BBB_Pawnless),
    NAMED(TbEnum3_RNN_Pawnless), NAMED(TbEnum3_RBN_Pawnless), NAMED(TbEnum3_RBB_Pawnless), NAMED(TbEnum3_RRN_Pawnless),
    NAMED(TbEnum3_RRB_Pawnless), NAMED(TbEnum3_RRR_Pawnless), NAMED(TbEnum3_QNN_Pawnless), NAMED(TbEnum3_QBN_Pawnless),
    NAMED(TbEnum3_QBB_Pawnless), NAMED(TbEnum3_QRN_Pawnless), NAMED(TbEnum3_QRB_Pawnless), NAMED(TbEnum3_QRR_Pawnless),
    NAMED(TbEnum3_QQN_Pawnless), NAMED(TbEnum3_QQB_Pawnless), NAMED(TbEnum3_QQR_Pawnless), NAMED(TbEnum3_QQQ_Pawnless),
};
#undef NAMED

// Looks up an enumerator by name. A missing name records a non-fatal failure that carries the name
// and yields nullptr.
template <typename F>
F Named(const std::map<std::string, F>& table, const std::string& name) {
  const auto it = table.find(name);
  EXPECT_NE(it, table.end()) << name;
  return it == table.end() ? nullptr : it->second;
}

// Rank of square s among the squares not in listed. Each listed square below s lowers it by one,
// so listed squares must differ from s and from each other; for example s=10 with {3, 12, 5} gives
// 8.
uint32_t FreeRank(int32_t s, std::initializer_list<int32_t> listed) {
  uint32_t r = static_cast<uint32_t>(s);
  for (int32_t l : listed) r -= l < s;
  return r;
}
// Pairs(b) + a with a < b numbers an unordered pair from 0 to Pairs(n) - 1; for example n=61 gives
// the multiplier 1830.
uint32_t Pairs(uint32_t n) { return n * (n - 1) / 2; }
// Triples, Pairs and a rank together number a sorted triple; Triples(62) = 37820.
uint32_t Triples(uint32_t n) { return n * (n - 1) * (n - 2) / 6; }
uint32_t KK462(int32_t a, int32_t b) { return static_cast<uint32_t>(tb_king_pairs_462[a][b]); }

// The cast to unsigned char keeps std::toupper defined for bytes above 127.
std::string Upper(const std::string& s) {
  std::string u = s;
  for (char& ch : u) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return u;
}

// Applies the test's own fold rule, passing every square of the position (both kings and each man)
// through the square map it chooses.
Position Fold(const FiveClass& c, Position p, int32_t side) {
  return tbtest::FoldByRule(p, c.pawns, side, [](Position& q, auto f) {
    q.K = f(q.K);
    q.k = f(q.k);
    for (int32_t& s : q.man) s = f(s);
  });
}

// Two men against one: x, y the class's White men, z its Black man.
uint32_t TwoAgainstOne(const FiveClass& c, int32_t side, const Position& f) {
  // Names read "kXYkZ", so "knpkq" gives xy = "np" and z_letter = "q".
  const std::string xy = c.name.substr(1, 2), z_letter = c.name.substr(4, 1);
  const int32_t K = f.K, k = f.k, x = f.man[0], y = f.man[1], z = f.man[2];
  const bool x_pawn = xy[0] == 'p', y_pawn = xy[1] == 'p', z_pawn = z_letter == "p";
  if (side == 0) {
    // White to move: the two White men lead, with "_Pawnless" appended only when the class has no
    // pawns.
    const uint32_t e = Named(ENUM2, "TbEnum2_" + Upper(xy) + (c.pawns ? "" : "_Pawnless"))(K, x, y, k);
    // A piece z ranks among 64 - 4 = 60 free squares.
    if (!z_pawn) return e * 60 + FreeRank(z, {K, k, x, y});
    // A pawn z uses the 48 pawn slots 8..55, numbered z - 8.
    if (!y_pawn) return e * 48 + (z - 8);
    // y is a pawn, so z skips y's slot, leaving 47; for example y=20 and z=30 give 21.
    if (!x_pawn) return e * 47 + (z - 8 - (z > y));
    // Both White men are pawns, so z skips two slots, leaving 46.
    return e * 46 + (z - 8 - (z > x) - (z > y));
  }
  // Black to move: the Black man leads, a pawn z through the flipped pawn enumerator and a piece
  // through the "_B" or "_Pawnless" form.
  const std::string lead = z_pawn ? "TbEnum1_P_Flip" : "TbEnum1_" + Upper(z_letter) + (c.pawns ? "_B" : "_Pawnless");
  const uint32_t e = Named(ENUM1, lead)(k, z, K);
  // a < b orders like men for the pair numbering.
  const int32_t a = std::min(x, y), b = std::max(x, y);
  // Two unlike pieces: x among 61 free squares, then y among 60, so 61 * 60 = 3660.
  if (!y_pawn && xy[0] != xy[1]) return e * 3660 + FreeRank(x, {K, k, z}) * 60 + FreeRank(y, {K, k, z, x});
  // Two like pieces: an unordered pair over 61 free squares, so Pairs(61) = 1830.
  if (!y_pawn) return e * 1830 + Pairs(FreeRank(b, {K, k, z})) + FreeRank(a, {K, k, z});
  // x is a piece and y a pawn: x has 60 free ranks and y 48 slots, so 60 * 48 = 2880.
  if (!x_pawn && !z_pawn) return e * 2880 + FreeRank(x, {K, k, y, z}) * 48 + (y - 8);
  // z is a pawn too, so y skips z's slot: 60 * 47 = 2820.
  if (!x_pawn) return e * 2820 + FreeRank(x, {K, k, y, z}) * 47 + (y - 8 - (y > z));
  // Two White pawns against a piece: Pairs(48) = 1128.
  if (!z_pawn) return e * 1128 + Pairs(b - 8) + (a - 8);
  // With z a pawn the pair ranges over 47 slots: Pairs(47) = 1081.
  return e * 1081 + Pairs(b - 8 - (b > z)) + (a - 8 - (a > z));
}

// Three men against the bare king.
uint32_t ThreeAgainstKing(const FiveClass& c, int32_t side, const Position& f) {
  // Names read "kXYZk", so the three White men are letters 1 to 3.
  const std::string xyz = c.name.substr(1, 3);
  const int32_t K = f.K, k = f.k, x = f.man[0], y = f.man[1], z = f.man[2];
  // White to move: one three-man enumerator numbers the whole position.
  if (side == 0) return Named(ENUM3, "TbEnum3_" + Upper(xyz) + (c.pawns ? "" : "_Pawnless"))(K, x, y, z, k);
  // Black to move: the number of pawns picks the leading group, with pawns standing last in the
  // name.
  const int32_t pawns = static_cast<int32_t>(std::count(xyz.begin(), xyz.end(), 'p'));
  if (pawns == 3) return Named(ENUM3, "TbEnum3_ppp_Flip")(k, x, y, z, K);
  // The pawns y and z lead, flipped, and x takes one of 60 free ranks.
  if (pawns == 2) return Named(ENUM2, "TbEnum2_pp_Flip")(k, y, z, K) * 60 + FreeRank(x, {K, k, y, z});
  if (pawns == 1) {
    // The single pawn z leads, and x and y share the 61 squares left.
    const uint32_t e = Named(ENUM1, "TbEnum1_p_Flip")(k, z, K);
    if (xyz[0] == xyz[1])
      return e * 1830 + Pairs(FreeRank(std::max(x, y), {K, k, z})) + FreeRank(std::min(x, y), {K, k, z});
    return e * 3660 + FreeRank(x, {K, k, z}) * 60 + FreeRank(y, {K, k, x, z});
  }
  // Pawnless: the king pair leads, looked up with the Black king first.
  const uint32_t pair = KK462(k, K);
  if (xyz[0] == xyz[1] && xyz[1] == xyz[2]) {
    int32_t s[] = {x, y, z};
    std::sort(s, s + 3);
    // Three like men sorted over 62 free squares: Triples(62) = 37820 per pair.
    return pair * 37820 + Triples(FreeRank(s[2], {K, k})) + Pairs(FreeRank(s[1], {K, k})) + FreeRank(s[0], {K, k});
  }
  if (xyz[1] == xyz[2]) {
    const int32_t a = std::min(y, z), b = std::max(y, z);
    // x ranks among 62 squares, then the like y and z pair over 61: 62 * 1830 = 113460.
    return pair * 113460 + FreeRank(x, {K, k}) * 1830 + Pairs(FreeRank(b, {K, k, x})) + FreeRank(a, {K, k, x});
  }
  if (xyz[0] == xyz[1]) {
    const int32_t a = std::min(x, y), b = std::max(x, y);
    // The like x and y pair excludes z, and z ranks among 62, so the product is again 1830 * 62.
    return pair * 113460 + (Pairs(FreeRank(b, {K, k, z})) + FreeRank(a, {K, k, z})) * 62 + FreeRank(z, {K, k});
  }
  // Three unlike men: 62 * 61 * 60 = 226920.
  return pair * 226920 + FreeRank(x, {K, k}) * 3660 + FreeRank(y, {K, k, x}) * 60 + FreeRank(z, {K, k, x, y});
}

// The engine indexes the unfolded position and must match the formula applied to the folded copy.
TEST(TablebaseFiveMenIndex, EveryClassFollowsItsFormula) {
  TbBuildEnumerations();
  constexpr int32_t POSITIONS_PER_TABLE = 1500;
  // The fixed seed makes every run draw the same positions.
  std::mt19937 random(20250107);
  for (int32_t id = TB_FIRST_KXYKZ; id < TB_CLASSES; ++id) {
    const FiveClass c = tbfive::ClassOf(id);
    for (int32_t side = 0; side < TB_SIDES; ++side) {
      ASSERT_NE(tb_descriptors[id].index_fn[side], nullptr) << c.name;
      for (int32_t n = 0; n < POSITIONS_PER_TABLE; ++n) {
        const Position p = tbfive::RandomLegal(c, side, random);
        const Position f = Fold(c, p, side);
        // Ids below TB_FIRST_KXYZK are the kXYkZ classes.
        const uint32_t expected = id < TB_FIRST_KXYZK ? TwoAgainstOne(c, side, f) : ThreeAgainstKing(c, side, f);
        ASSERT_EQ(tbfive::IndexOf(c, p, side), expected) << tbfive::Describe(c, p) << " side " << side;
      }
    }
  }
}

// Like men come out of the maps in cell order (rank 8 first), which after
// the fold may be either order of their squares; the index must not depend
// on it. Each position is tried as it stands, file-mirrored and with the
// colours reversed, so that the finders meet the like men in both orders.
struct LikeMenCase {
  const char* name;
  int32_t side;
  const char* squares;  // K, k, then the men in name order
};

// Each square string holds five two-letter squares, one space apart, read at offsets 0, 3, 6, 9
// and 12.
const LikeMenCase LIKE_MEN[] = {
    {"kppkn", 0, "e1 e8 c2 f2 a8"}, {"kppkn", 0, "e1 e8 c2 f5 a8"}, {"kppkn", 1, "e1 e8 c2 f2 a8"},
    {"kppkn", 1, "e1 e8 f5 c2 a8"}, {"krrkb", 0, "f2 e8 a3 h3 c8"}, {"krrkb", 0, "f2 e8 h6 a3 c8"},
    {"krrkb", 1, "f2 e8 a3 h3 c8"}, {"krrkb", 1, "f2 e8 a3 h6 c8"}, {"kqqqk", 0, "c2 h8 a4 e4 g4"},
    {"kqqqk", 0, "c2 h8 g2 a4 e6"}, {"kqqqk", 1, "c2 h8 a4 e4 g4"}, {"kqqqk", 1, "c2 h8 e6 g2 a4"},
    {"kbbnk", 1, "b2 f6 c4 e4 a8"}, {"kbbnk", 1, "b2 f6 e7 c4 a8"}, {"kbnnk", 1, "c6 g3 h1 a5 e5"},
    {"kbnnk", 1, "c6 g3 h1 d2 a5"}, {"kppkp", 1, "g1 e8 b2 b4 a7"}, {"kppkp", 1, "g1 e8 d4 b4 a7"},
    {"knnkb", 0, "c3 b5 a2 g7 e1"}, {"kbbpk", 1, "a1 e5 c3 f3 h4"}, {"kbbpk", 1, "a1 e5 f6 c3 h4"},
    {"kppkp", 0, "f1 e8 b3 g3 a6"}, {"kpppk", 1, "e2 e7 b3 f3 f5"},
};

// On an unknown name this records a failure and returns the first five-man id, so the loop goes
// on.
int32_t ClassIdOf(const std::string& name) {
  for (int32_t id = TB_FIRST_KXYKZ; id < TB_CLASSES; ++id)
    if (name == tb_descriptors[id].name) return id;
  ADD_FAILURE() << "no class " << name;
  return TB_FIRST_KXYKZ;
}

// One expected index per case; image 0 and image 1, each read with and without reversed colours,
// must all reach it.
TEST(TablebaseFiveMenIndex, LikeMenInEitherOrderGiveOneIndex) {
  TbBuildEnumerations();
  for (const LikeMenCase& lc : LIKE_MEN) {
    const FiveClass c = tbfive::ClassOf(ClassIdOf(lc.name));
    Position p;
    const std::string text = lc.squares;
    p.K = tbtest::Sq(text.c_str());
    p.k = tbtest::Sq(text.c_str() + 3);
    for (int32_t m = 0; m < tbfive::MEN; ++m) p.man[m] = tbtest::Sq(text.c_str() + 6 + 3 * m);
    // An illegal case stops the whole test, because the formula assumes a legal position.
    ASSERT_TRUE(tbfive::Legal(c, p, lc.side)) << tbfive::Describe(c, p);
    const Position f = Fold(c, p, lc.side);
    const uint32_t expected = c.id < TB_FIRST_KXYZK ? TwoAgainstOne(c, lc.side, f) : ThreeAgainstKing(c, lc.side, f);
    for (int32_t g = 0; g < 2; ++g)
      for (bool reversed : {false, true})
        EXPECT_EQ(tbfive::IndexOf(c, tbfive::ImageOf(p, g), lc.side, reversed), expected)
            << tbfive::Describe(c, p) << " side " << lc.side << (g ? " mirrored" : "") << (reversed ? " reversed" : "");
  }
}

}  // namespace
