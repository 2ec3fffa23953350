// The index ranges of the five-man tables. Each table's numbering spans N
// indices, the total of its leading enumerator times the number of values
// of the other men; the documented N of every class and side is checked
// against that product. Then, for every table, the largest index that a
// legal position reaches is found and must be N - 1, or the file's length
// - 1 where the file is shorter (only impossible positions lie past its
// end; in krrrk with White to move 14644690..14654105).
//
// Finding the largest index without walking the whole table: an index is
// (base of the king pair's block + the men's number in the block) times M
// plus the number of the other men, and the blocks follow the pair order,
// so every index of a king pair lies below every index of the next pair.
// The largest legal index therefore lies in the highest pair that holds a
// legal position at all. The walk takes the pairs from the highest down,
// places the men in every way on the folded board of that pair (the fold
// leaves such a board alone) and stops after the first pair that holds a
// legal position, keeping its largest index. The pair order is the one of
// the leading enumerator: mirrored top to bottom where it reads the board
// that way (the class's Black to move with a pawn in the leading group).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "tablebase/five_men_support.h"
#include "tablebase/index/enumeration.h"
#include "tablebase/tb_support.h"

namespace {

using tbfive::FiveClass;
using tbfive::Position;

// N with the class's White to move and with its Black to move, in id order.
struct Range {
  const char* name;
  uint32_t white, black;
};
const Range RANGES[] = {
    {"kppkp", 83106866, 88278784},   {"kppkn", 108400260, 115899744}, {"kppkb", 108400260, 120132000},
    {"kppkr", 108400260, 119211552}, {"kppkq", 108400260, 113039136}, {"knpkp", 218483307, 230292480},
    {"knpkn", 278914860, 295914240}, {"knpkb", 278914860, 306720000}, {"knpkr", 278914860, 304369920},
    {"knpkq", 278914860, 288610560}, {"knnkp", 137991648, 149445120}, {"knnkn", 44118240, 48096060},
    {"knnkb", 44118240, 49854690},   {"knnkr", 44118240, 49475880},   {"knnkq", 44118240, 46912050},
    {"kbpkp", 226405016, 230292480}, {"kbpkn", 289027680, 295914240}, {"kbpkb", 289027680, 306720000},
    {"kbpkr", 289027680, 304369920}, {"kbpkq", 289027680, 288610560}, {"kbnkp", 290989632, 298890240},
    {"kbnkn", 93037260, 96192120},   {"kbnkb", 93037260, 99709380},   {"kbnkr", 93037260, 98951760},
    {"kbnkq", 93037260, 93824100},   {"kbbkp", 148223520, 149445120}, {"kbbkn", 47393100, 48096060},
    {"kbbkb", 47393100, 49854690},   {"kbbkr", 47393100, 49475880},   {"kbbkq", 47393100, 46912050},
    {"krpkp", 224642328, 230292480}, {"krpkn", 286777440, 295914240}, {"krpkb", 286777440, 306720000},
    {"krpkr", 286777440, 304369920}, {"krpkq", 286777440, 288610560}, {"krnkp", 288692928, 298890240},
    {"krnkn", 92308740, 96192120},   {"krnkb", 92308740, 99709380},   {"krnkr", 92308740, 98951760},
    {"krnkq", 92308740, 93824100},   {"krbkp", 299203200, 298890240}, {"krbkn", 95673600, 96192120},
    {"krbkb", 95673600, 99709380},   {"krbkr", 95673600, 98951760},   {"krbkq", 95673600, 93824100},
    {"krrkp", 145906848, 149445120}, {"krrkn", 46658340, 48096060},   {"krrkb", 46658340, 49854690},
    {"krrkr", 46658340, 49475880},   {"krrkq", 46658340, 46912050},   {"kqpkp", 213078448, 230292480},
    {"kqpkn", 272015040, 295914240}, {"kqpkb", 272015040, 306720000}, {"kqpkr", 272015040, 304369920},
    {"kqpkq", 272015040, 288610560}, {"kqnkp", 273904512, 298890240}, {"kqnkn", 87576960, 96192120},
    {"kqnkb", 87576960, 99709380},   {"kqnkr", 87576960, 98951760},   {"kqnkq", 87576960, 93824100},
    {"kqbkp", 283818240, 298890240}, {"kqbkn", 90750420, 96192120},   {"kqbkb", 90750420, 99709380},
    {"kqbkr", 90750420, 98951760},   {"kqbkq", 90750420, 93824100},   {"kqrkp", 281574144, 298890240},
    {"kqrkn", 90038520, 96192120},   {"kqrkb", 90038520, 99709380},   {"kqrkr", 90038520, 98951760},
    {"kqrkq", 90038520, 93824100},   {"kqqkp", 131175648, 149445120}, {"kqqkn", 41944320, 48096060},
    {"kqqkb", 41944320, 49854690},   {"kqqkr", 41944320, 49475880},   {"kqqkq", 41944320, 46912050},
    {"kpppk", 26061704, 28388716},   {"knppk", 102898651, 114742320}, {"knnpk", 130135501, 153741960},
    {"knnnk", 13486227, 17472840},   {"kbppk", 106602156, 114742320}, {"kbnpk", 274352986, 307483920},
    {"kbnnk", 43406296, 52418520},   {"kbbpk", 139715040, 153741960}, {"kbbnk", 44983620, 52418520},
    {"kbbbk", 15010230, 17472840},   {"krppk", 105758668, 114742320}, {"krnpk", 272153675, 307483920},
    {"krnnk", 43056199, 52418520},   {"krbpk", 281991360, 307483920}, {"krbnk", 90787360, 104837040},
    {"krbbk", 46242090, 52418520},   {"krrpk", 137496696, 153741960}, {"krrnk", 44265261, 52418520},
    {"krrbk", 45873720, 52418520},   {"krrrk", 14654106, 17472840},   {"kqppk", 100347222, 114742320},
    {"kqnpk", 258294639, 307483920}, {"kqnnk", 40873647, 52418520},   {"kqbpk", 267576632, 307483920},
    {"kqbnk", 86166719, 104837040},  {"kqbbk", 43879680, 52418520},   {"kqrpk", 265427688, 307483920},
    {"kqrnk", 85470663, 104837040},  {"kqrbk", 88558020, 104837040},  {"kqrrk", 43177698, 52418520},
    {"kqqpk", 123694264, 153741960}, {"kqqnk", 39840787, 52418520},   {"kqqbk", 41270973, 52418520},
    {"kqqrk", 40936806, 52418520},   {"kqqqk", 12489057, 17472840},
};
static_assert(sizeof(RANGES) / sizeof(RANGES[0]) == TB_CLASSES - TB_FIRST_KXYKZ, "one row per class");

uint32_t RangeOf(int32_t id, int32_t side) {
  const Range& r = RANGES[id - TB_FIRST_KXYKZ];
  return side == 0 ? r.white : r.black;
}

const std::string LETTERS = "pnbrq";
int32_t EnumKind(char letter) { return static_cast<int32_t>(LETTERS.find(letter)) + 1; }  // p -> P .. q -> Q

// The leading total and the multiplier of each case of the two families.
uint64_t LeadTimesMultiplier(const std::string& name, int32_t side) {
  const bool pawnless = name.find('p') == std::string::npos;
  if (name[3] == 'k') {  // kXYkZ
    const char x = name[1], y = name[2], z = name[4];
    if (side == 0) {
      const uint64_t lead = pawnless ? tb_total2_pawnless[EnumKind(x)][EnumKind(y)] : tb_total2[EnumKind(x)][EnumKind(y)];
      if (z != 'p') return lead * 60;
      return lead * (y != 'p' ? 48 : (x != 'p' ? 47 : 46));
    }
    const uint64_t lead = z == 'p' ? tb_total1[tb_enum::P]
                                   : (pawnless ? tb_total1_pawnless[EnumKind(z)] : tb_total1[EnumKind(z)]);
    if (y != 'p') return lead * (x == y ? 1830 : 3660);
    if (x != 'p') return lead * (z == 'p' ? 2820 : 2880);
    return lead * (z == 'p' ? 1081 : 1128);
  }
  const char x = name[1], y = name[2], z = name[3];  // kXYZk
  if (side == 0)
    return pawnless ? tb_total3_pawnless[EnumKind(x)][EnumKind(y)][EnumKind(z)]
                    : tb_total3[EnumKind(x)][EnumKind(y)][EnumKind(z)];
  if (x == 'p') return tb_total3[tb_enum::p][tb_enum::p][tb_enum::p];
  if (y == 'p') return uint64_t{tb_total2[tb_enum::p][tb_enum::p]} * 60;
  if (z == 'p') return uint64_t{tb_total1[tb_enum::p]} * (x == y ? 1830 : 3660);
  if (x == y && y == z) return uint64_t{TB_PAWNLESS_PAIRS} * 37820;
  if (x == y || y == z) return uint64_t{TB_PAWNLESS_PAIRS} * 113460;
  return uint64_t{TB_PAWNLESS_PAIRS} * 226920;
}

TEST(TablebaseFiveMenRange, DocumentedRangesAreLeadTotalTimesMultiplier) {
  TbBuildEnumerations();
  for (int32_t id = TB_FIRST_KXYKZ; id < TB_CLASSES; ++id) {
    ASSERT_EQ(std::string(RANGES[id - TB_FIRST_KXYKZ].name), tb_descriptors[id].name);
    for (int32_t side = 0; side < TB_SIDES; ++side)
      EXPECT_EQ(RangeOf(id, side), LeadTimesMultiplier(tb_descriptors[id].name, side))
          << tb_descriptors[id].name << " side " << side;
  }
}

struct TopResult {
  uint32_t largest_legal = 0;
  int64_t pairs_walked = 0;
  Position at;
};

// The squares of the kings of each pair number, pair order.
struct PairSquares {
  int32_t k1[TB_PAWN_PAIRS], k2[TB_PAWN_PAIRS];
};
PairSquares SquaresOfPairs(const std::array<std::array<int16_t, 64>, 64>& pairs) {
  PairSquares p{};
  for (int32_t a = 0; a < 64; ++a)
    for (int32_t b = 0; b < 64; ++b)
      if (pairs[a][b] != TB_NO_PAIR) {
        p.k1[pairs[a][b]] = a;
        p.k2[pairs[a][b]] = b;
      }
  return p;
}

TopResult LargestIndex(const FiveClass& c, int32_t side) {
  static const PairSquares pawn_pairs = SquaresOfPairs(tb_king_pairs_1806);
  static const PairSquares pawnless_pairs = SquaresOfPairs(tb_king_pairs_462);
  const PairSquares& squares = c.pawns ? pawn_pairs : pawnless_pairs;
  bool lead_pawn = false;  // with the class's Black to move, a pawn leads mirrored
  for (int32_t m = 0; m < tbfive::MEN; ++m)
    lead_pawn = lead_pawn || (c.kind[m] == TB_PAWN && (c.owner[m] == 1 || c.white_men == tbfive::MEN));
  const int32_t mirror = side == 1 && lead_pawn ? 56 : 0;

  TopResult r;
  bool found = false;
  for (int32_t pair = (c.pawns ? TB_PAWN_PAIRS : TB_PAWNLESS_PAIRS) - 1; pair >= 0 && !found; --pair) {
    ++r.pairs_walked;
    Position p;
    const int32_t k1 = squares.k1[pair] ^ mirror, k2 = squares.k2[pair] ^ mirror;
    p.K = side == 0 ? k1 : k2;
    p.k = side == 0 ? k2 : k1;
    const auto low = [&c, &p](int32_t m) {
      if (m > 0 && c.Like(m, m - 1)) return p.man[m - 1] + 1;
      return c.kind[m] == TB_PAWN ? 8 : 0;
    };
    const auto high = [&c](int32_t m) { return c.kind[m] == TB_PAWN ? 55 : 63; };
    for (p.man[0] = low(0); p.man[0] <= high(0); ++p.man[0])
      for (p.man[1] = low(1); p.man[1] <= high(1); ++p.man[1])
        for (p.man[2] = low(2); p.man[2] <= high(2); ++p.man[2]) {
          const int32_t* s = p.man;
          if (s[0] == s[1] || s[0] == s[2] || s[1] == s[2]) continue;
          bool on_king = false;
          for (int32_t m = 0; m < tbfive::MEN; ++m) on_king = on_king || s[m] == p.K || s[m] == p.k;
          if (on_king) continue;
          const uint32_t index = tbfive::IndexOf(c, p, side);
          if (!tbfive::Legal(c, p, side)) continue;
          if (!found || index > r.largest_legal) {
            r.largest_legal = index;
            r.at = p;
          }
          found = true;
        }
  }
  return r;
}

// Tables whose numbering ends in entries that no legal position holds
// although the file keeps them, because the en-passant part follows: in
// krpkp and kqpkp with White to move the last leading values put the rook
// or queen on e8 or f8, checking the king on h8 along the eighth rank,
// where no pawn can stand between (two rook squares times 47 pawn slots).
struct EmptyEnd {
  const char* name;
  int32_t side;
  uint32_t entries;
};
const EmptyEnd EMPTY_ENDS[] = {{"krpkp", 0, 2 * 47 * 47}, {"kqpkp", 0, 2 * 47 * 47}};

uint32_t EmptyEndOf(const std::string& name, int32_t side) {
  for (const EmptyEnd& e : EMPTY_ENDS)
    if (name == e.name && side == e.side) return e.entries;
  return 0;
}

TEST(TablebaseFiveMenRange, KrrrkWithWhiteToMoveEndsAtItsLastLegalEntry) {
  TbBuildEnumerations();
  const FiveClass c = tbfive::ClassOf(130);
  ASSERT_EQ(c.name, "krrrk");
  const TopResult r = LargestIndex(c, 0);
  EXPECT_EQ(r.largest_legal, 14644689u) << tbfive::Describe(c, r.at);
  EXPECT_TRUE(tbfive::Legal(c, r.at, 0));
  EXPECT_EQ(tbfive::IndexOf(c, r.at, 0), 14644689u);
  EXPECT_EQ(tb_descriptors[130].length[0], 14644690);
  EXPECT_EQ(RangeOf(130, 0), 14654106u);
}

TEST(TablebaseFiveMenRange, LargestLegalIndexIsTheLastEntryOfEveryTable) {
  TbBuildEnumerations();
  const std::vector<tbfive::FiveTable> tables = tbfive::AllTables();
  std::vector<TopResult> results(tables.size());
  tbfive::RunOnThreads(tables.size(),
                       [&](size_t j) { results[j] = LargestIndex(tbfive::ClassOf(tables[j].id), tables[j].side); });

  for (size_t n = 0; n < tables.size(); ++n) {
    const tbfive::FiveTable& j = tables[n];
    const TopResult& result = results[n];
    const FiveClass c = tbfive::ClassOf(j.id);
    const uint32_t range = RangeOf(j.id, j.side);
    const uint32_t length = static_cast<uint32_t>(tb_descriptors[j.id].length[j.side]);
    const uint32_t last = std::min(range, length) - 1 - EmptyEndOf(c.name, j.side);
    EXPECT_EQ(result.largest_legal, last) << tbfive::Describe(c, result.at) << " side " << j.side << " (walked "
                                            << result.pairs_walked << " king pairs)";
    if (length < range)
      std::printf("%s %s: last legal entry %u of range %u: %s\n", c.name.c_str(), j.side ? "btm" : "wtm",
                  result.largest_legal, range, tbfive::Describe(c, result.at).c_str());
  }
}

}  // namespace
