// The class descriptors: ids and names in the order of their rule, the
// index functions present, and every expected table length against the
// range its numbering spans (enumeration total times the numbers of the
// other men), with the documented short files and en-passant parts.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "tablebase/descriptors.h"
#include "tablebase/index/enumeration.h"

namespace {

// Each letter's position here plus one is its enumeration kind in EnumKind, so 'p' gives kind P
// and 'q' kind Q. The order must follow the tb_enum kinds, and it also decides which letter
// outranks another in NamesByRule.
const std::string LETTERS = "pnbrq";  // weakest first

// Class names in id order, from the grouping rule alone.
std::vector<std::string> NamesByRule() {
  // Id 0 is the bare kings and ids 1 to 5 are one man against the bare king. In each later shape y
  // runs only up to x, so a second letter never outranks the first: x = 1 gives knkp, then knkn.
  // The shapes hold 15, 15, 75 and 35 names, 146 in all, which puts kpkp at index 6.
  std::vector<std::string> names = {"kk"};
  for (char x : LETTERS) names.push_back(std::string("k") + x + "k");
  for (size_t x = 0; x < 5; ++x)
    for (size_t y = 0; y <= x; ++y) names.push_back(std::string("k") + LETTERS[x] + "k" + LETTERS[y]);
  for (size_t x = 0; x < 5; ++x)
    for (size_t y = 0; y <= x; ++y) names.push_back(std::string("k") + LETTERS[x] + LETTERS[y] + "k");
  for (size_t x = 0; x < 5; ++x)
    for (size_t y = 0; y <= x; ++y)
      for (char z : LETTERS) names.push_back(std::string("k") + LETTERS[x] + LETTERS[y] + "k" + z);
  // Three men on one side, each letter no stronger than the one before, so kqqqk closes the list.
  for (size_t x = 0; x < 5; ++x)
    for (size_t y = 0; y <= x; ++y)
      for (size_t z = 0; z <= y; ++z)
        names.push_back(std::string("k") + LETTERS[x] + LETTERS[y] + LETTERS[z] + "k");
  return names;
}

TEST(TablebaseDescriptors, IdsAndNamesFollowTheGroupingRule) {
  const std::vector<std::string> names = NamesByRule();
  // Stops on a count mismatch, since names[id] below would otherwise read past the vector.
  ASSERT_EQ(names.size(), static_cast<size_t>(TB_CLASSES));
  for (int32_t id = 0; id < TB_CLASSES; ++id) {
    const TbDescriptor& d = tb_descriptors[id];
    EXPECT_EQ(d.id, id);
    EXPECT_EQ(std::string(d.name), names[id]) << id;
    // The name must be strictly shorter than TB_NAME_SIZE, so the name and its terminating null
    // fit in that many bytes.
    EXPECT_LT(std::strlen(d.name), static_cast<size_t>(TB_NAME_SIZE));
  }
  EXPECT_EQ(names[TB_FIRST_KXKY], "kpkp");
  EXPECT_EQ(names[TB_FIRST_KXYK], "kppk");
  EXPECT_EQ(names[TB_FIRST_KXYKZ], "kppkp");
  EXPECT_EQ(names[TB_FIRST_KXYZK], "kpppk");
  // 110 is the last kXYkZ name (6 + 15 + 15 + 75 - 1), and 145 is the last class of all.
  EXPECT_EQ(names[110], "kqqkq");
  EXPECT_EQ(names[145], "kqqqk");
}

TEST(TablebaseDescriptors, FieldsBeyondTheStaticOnesStartNull) {
  for (const TbDescriptor& d : tb_descriptors) {
    // Only ids from TB_FIRST_KXK on carry index functions on both sides. Path, file, comp_info and
    // buckets must be null for every class, because this test opens nothing.
    const bool numbered = d.id >= TB_FIRST_KXK;
    for (int32_t side = 0; side < TB_SIDES; ++side) {
      EXPECT_EQ(d.index_fn[side] != nullptr, numbered) << d.name;
      EXPECT_EQ(d.path[side], nullptr);
      EXPECT_EQ(d.file[side], nullptr);
      EXPECT_EQ(d.comp_info[side], nullptr);
      EXPECT_EQ(d.buckets[side], nullptr);
    }
  }
}

int32_t EnumKind(char letter) { return static_cast<int32_t>(LETTERS.find(letter)) + 1; }  // p -> P .. q -> Q

// Handles only k of 1, 2 or 3. Each product of consecutive numbers divides evenly, e.g. Choose(62,
// 2) = 1891 and Choose(62, 3) = 37820.
uint64_t Choose(uint64_t n, int32_t k) { return k == 1 ? n : (k == 2 ? n * (n - 1) / 2 : n * (n - 1) * (n - 2) / 6); }

// Picks the one-, two- or three-man table by the group's length and indexes it in the name's own
// order, strongest first, so "rn" reads tb_total2[R][N]. The pawnless flag switches to the tables
// numbered over the pawnless king pairs.
uint64_t Total(const std::string& men, bool pawnless) {
  const int32_t a = EnumKind(men[0]);
  if (men.size() == 1) return pawnless ? tb_total1_pawnless[a] : tb_total1[a];
  const int32_t b = EnumKind(men[1]);
  if (men.size() == 2) return pawnless ? tb_total2_pawnless[a][b] : tb_total2[a][b];
  const int32_t c = EnumKind(men[2]);
  return pawnless ? tb_total3_pawnless[a][b][c] : tb_total3[a][b][c];
}

// The size of the numbering of one class and side: the leading group's
// total times the values of the other men, by the class's shape.
uint64_t RangeOf(const std::string& name, int32_t side) {
  // For krpkp the second king is at 3, which gives w = "rp" and b = "p". pawnless holds only when
  // neither side has a pawn.
  const size_t second_king = name.find('k', 1);
  const std::string w = name.substr(1, second_king - 1), b = name.substr(second_king + 1);
  const bool pawnless = name.find('p') == std::string::npos;
  const int32_t white_pawns = static_cast<int32_t>(std::count(w.begin(), w.end(), 'p'));
  const uint64_t pawn_pairs = tb_total1[tb_enum::p];
  // Side 0 leads with White's group. A lone black pawn takes one of the 48 pawn squares not held
  // by a white pawn. Any other black man takes one of the 62 squares beside the kings, less
  // White's men, so kbnkr gives Total("bn") * 60.
  if (side == 0) {
    const uint64_t lead = Total(w, pawnless);
    if (b.empty()) return lead;
    if (b == "p") return lead * (48 - white_pawns);
    return lead * (62 - w.size());
  }
  // Side 1 leads with Black's one man, and a pawn uses the kind-P total. It then multiplies by
  // White's men: 47 or 61 squares for one man, C(47, 2) = 1081 or C(48, 2) = 1128 for two pawns,
  // 47 * 60 = 2820 or 48 * 60 = 2880 for a pawn and a piece, and C(61, 2) = 1830 or 61 * 60 = 3660
  // for two like or unlike pieces. The smaller pawn counts apply when Black's man is a pawn.
  if (!b.empty()) {
    const uint64_t lead = b == "p" ? tb_total1[tb_enum::P] : Total(b, pawnless);
    const bool z_pawn = b == "p";
    if (w.size() == 1) return lead * (w == "p" ? 47 : 61);
    if (white_pawns == 2) return lead * (z_pawn ? 1081 : 1128);
    if (white_pawns == 1) return lead * (z_pawn ? 2820 : 2880);
    return lead * (w[0] == w[1] ? 1830 : 3660);
  }
  // The class's Black has the bare king.
  if (w.size() == 1) return w == "p" ? pawn_pairs : TB_PAWNLESS_PAIRS * 62;
  if (w.size() == 2) {
    if (white_pawns == 2) return tb_total2[tb_enum::p][tb_enum::p];
    if (white_pawns == 1) return pawn_pairs * 61;
    // Two pieces give C(62, 2) when alike and 62 * 61 when unlike.
    return TB_PAWNLESS_PAIRS * (w[0] == w[1] ? Choose(62, 2) : 62 * 61);
  }
  // Like men sit next to each other in a name, so comparing neighbours finds every like pair. For
  // example, krbbk has w[1] == w[2] and gives TB_PAWNLESS_PAIRS * 62 * C(61, 2).
  if (white_pawns == 3) return tb_total3[tb_enum::p][tb_enum::p][tb_enum::p];
  if (white_pawns == 2) return tb_total2[tb_enum::p][tb_enum::p] * 60;
  if (white_pawns == 1) return pawn_pairs * (w[0] == w[1] ? 1830 : 3660);
  if (w[0] == w[1] && w[1] == w[2]) return TB_PAWNLESS_PAIRS * Choose(62, 3);
  if (w[0] == w[1] || w[1] == w[2]) return TB_PAWNLESS_PAIRS * 62 * Choose(61, 2);
  return TB_PAWNLESS_PAIRS * 62 * 61 * 60;
}

// Documented departures of a file's length from its range.
struct Departure {
  // Name and side together key a departure, and each pair may appear once.
  const char* name;
  int32_t side;
  int64_t change;  // file length minus range
};

std::vector<Departure> Departures() {
  // These one-man totals scale the en-passant parts listed below.
  const int64_t enum1_n = tb_total1[tb_enum::N], enum1_b = tb_total1[tb_enum::B];
  const int64_t enum1_r = tb_total1[tb_enum::R], enum1_q = tb_total1[tb_enum::Q];
  std::vector<Departure> d = {
      // Files that stop before their last numbers.
      {"krk", 0, 27030 - 27036},
      {"kqk", 0, 25629 - 25635},
      {"krkp", 0, 5072736 - 5072832},
      {"kqkp", 0, 4810080 - 4810176},
      {"krpk", 0, 4779530 - 4779624},
      {"kqpk", 0, 4533490 - 4533584},
      {"kbnk", 0, 1550620 - 1550621},
      {"krrk", 0, 777300 - 777639},
      {"kqrk", 0, 1500276 - 1500642},
      {"kqqk", 0, 698739 - 699072},
      {"kbnkp", 0, -1 * 48},
      {"krrkp", 0, -117 * 48},
      {"kqrkp", 0, -123 * 48},
      {"kqqkp", 0, -115 * 48},
      {"kppkr", 1, -2 * 1128},
      {"kppkq", 1, -2 * 1128},
      {"kbnpk", 0, 274352939 - 274352986},
      {"kbnnk", 0, 43406294 - 43406296},
      {"kbbnk", 0, 44983618 - 44983620},
      {"krppk", 0, 105758666 - 105758668},
      {"krnnk", 0, 43056198 - 43056199},
      {"krbnk", 0, 90787358 - 90787360},
      {"krbbk", 0, 46242089 - 46242090},
      {"krrpk", 0, 137491197 - 137496696},
      {"krrrk", 0, 14644690 - 14654106},
      {"kqppk", 0, 100347220 - 100347222},
      {"kqnnk", 0, 40873646 - 40873647},
      {"kqbnk", 0, 86166717 - 86166719},
      {"kqbbk", 0, 43879679 - 43879680},
      {"kqrpk", 0, 265421907 - 265427688},
      {"kqrnk", 0, 85470603 - 85470663},
      {"kqrbk", 0, 88557959 - 88558020},
      {"kqrrk", 0, 43157690 - 43177698},
      {"kqqpk", 0, 123688859 - 123694264},
      {"kqqrk", 0, 40916820 - 40936806},
      {"kqqqk", 0, 12479974 - 12489057},
      // En-passant parts after the numbered positions.
      {"kpkp", 0, TB_PAWN_PAIRS * 14},
      {"kpkp", 1, TB_PAWN_PAIRS * 14},
      {"kppkp", 0, TB_PAWN_PAIRS * 616 - 1},
      {"kppkp", 1, TB_PAWN_PAIRS * 616},
      {"knpkp", 0, 14 * enum1_n},
      {"kbpkp", 0, 14 * enum1_b},
      {"krpkp", 0, 14 * enum1_r - 28},  // like kqpkp, the last 28 entries are not in the file
      {"kqpkp", 0, 14 * enum1_q - 28},
  };
  // Each of these eight classes has a side-0 file that is 60 entries short.
  for (const char* name : {"kbnkn", "kbnkb", "kbnkr", "kbnkq", "kqrkn", "kqrkb", "kqrkr", "kqrkq"})
    d.push_back({name, 0, -60});
  // These are side 1 of four classes whose side-0 parts appear above, so the keys stay distinct.
  for (const char* name : {"knpkp", "kbpkp", "krpkp", "kqpkp"}) d.push_back({name, 1, TB_PAWN_PAIRS * 812});
  return d;
}

TEST(TablebaseDescriptors, LengthsMatchTheRangesOfTheirNumbering) {
  // RangeOf reads the enumeration totals, so they are built first.
  TbBuildEnumerations();
  std::map<std::pair<std::string, int32_t>, int64_t> departures;
  // A repeated (name, side) would overwrite its earlier entry, so the count of 56 also checks the
  // list for duplicates.
  for (const Departure& d : Departures()) departures[{d.name, d.side}] = d.change;
  EXPECT_EQ(departures.size(), 56u);
  // The bare-kings class has no table on either side.
  EXPECT_EQ(tb_descriptors[0].length[0], 0);
  EXPECT_EQ(tb_descriptors[0].length[1], 0);
  for (int32_t id = TB_FIRST_KXK; id < TB_CLASSES; ++id) {
    const TbDescriptor& d = tb_descriptors[id];
    for (int32_t side = 0; side < TB_SIDES; ++side) {
      const auto it = departures.find({d.name, side});
      // Any class and side not listed must match its range exactly.
      const int64_t change = it == departures.end() ? 0 : it->second;
      EXPECT_EQ(d.length[side], static_cast<int64_t>(RangeOf(d.name, side)) + change) << d.name << " side " << side;
    }
    const std::string name = d.name;
    const size_t k = name.find('k', 1);
    // Only a class whose two sides hold the same men, such as knkn, has equal lengths. Every other
    // class must differ between its sides.
    const bool own_mirror = name.substr(1, k - 1) == name.substr(k + 1);
    EXPECT_EQ(d.length[0] == d.length[1], own_mirror) << d.name;
  }
}

}  // namespace
