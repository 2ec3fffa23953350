/*
 * Builds, once, the lookup tables the enumerators read: for each enumeration kind, a numbering of
 * the squares open to it beside the other king; and for each group of one to three kinds, the
 * index at which every king pair's block starts. TbBuildEnumerations fills the ordinal tables
 * first, because BuildGroup reads them to size each pair's block. A block's size is the product,
 * over runs of like men, of C(open squares, run length).
 */
#include "tablebase/index/enumeration.h"

#include "tablebase/index/alloc.h"
#include "tablebase/index/board_tables.h"

uint8_t* tb_square_ordinals[TB_ENUM_KINDS];
// Indexed [kind][k2]; filled beside tb_square_ordinals by TbBuildSquareOrdinals.
uint8_t tb_square_counts[TB_ENUM_KINDS][64];

uint32_t* tb_base1[TB_ENUM_KINDS];
uint32_t tb_total1[TB_ENUM_KINDS];
uint32_t* tb_base1_pawnless[TB_ENUM_KINDS];
uint32_t tb_total1_pawnless[TB_ENUM_KINDS];
// Indexed [strongest][weaker]; only entries with the second kind no stronger than the first are
// built.
uint32_t* tb_base2[TB_ENUM_KINDS][TB_ENUM_KINDS];
uint32_t tb_total2[TB_ENUM_KINDS][TB_ENUM_KINDS];
uint32_t* tb_base2_pawnless[TB_ENUM_KINDS][TB_ENUM_KINDS];
uint32_t tb_total2_pawnless[TB_ENUM_KINDS][TB_ENUM_KINDS];
uint32_t* tb_base3[TB_ENUM_KINDS][TB_ENUM_KINDS][TB_ENUM_KINDS];
uint32_t tb_total3[TB_ENUM_KINDS][TB_ENUM_KINDS][TB_ENUM_KINDS];
uint32_t* tb_base3_pawnless[TB_ENUM_KINDS][TB_ENUM_KINDS][TB_ENUM_KINDS];
uint32_t tb_total3_pawnless[TB_ENUM_KINDS][TB_ENUM_KINDS][TB_ENUM_KINDS];

namespace {

constexpr int32_t MAX_GROUP = 3;
// Bytes in one kind's ordinal table, one row of 64 per square of k2.
constexpr int32_t SQUARE_TABLE = 64 * 64;

bool enumerations_built = false;

// Adjacent contact only: a rook two squares away is not reported, matching the header's note on
// distant checks.
int32_t Abs(int32_t v) { return v < 0 ? -v : v; }

// Squares from which a man of the kind would touch k2 with a check.
bool GivesContactCheck(int32_t kind, int32_t k2, int32_t s) {
  const int32_t df = Abs(tb_square_rules::File(s) - tb_square_rules::File(k2));
  const int32_t dr = Abs(tb_square_rules::Rank(s) - tb_square_rules::Rank(k2));
  switch (kind) {
    case tb_enum::P:
      // A pawn on s attacks s+7 and s+9 unless on the edge file; for example, s=9 (b2) with k2=16
      // (a3) gives true.
      return (k2 == s + 7 && tb_square_rules::File(s) != 0) || (k2 == s + 9 && tb_square_rules::File(s) != 7);
    case tb_enum::N: return (df == 1 && dr == 2) || (df == 2 && dr == 1);
    case tb_enum::B: return df == 1 && dr == 1;
    case tb_enum::R: return df + dr == 1;
    case tb_enum::Q: return df <= 1 && dr <= 1 && df + dr > 0;
    default: return false;
  }
}

// Handles only k of 1 to 3; any other k takes the three-man formula. For example, Choose(62, 2) =
// 1891.
uint32_t Choose(uint32_t n, int32_t k) {
  if (k == 1) return n;
  if (k == 2) return n * (n - 1) / 2;
  return n * (n - 1) * (n - 2) / 6;
}

// Placements of the group in every pair, summed into consecutive blocks.
// Like men count as an unordered set; different kinds are counted without
// regard to each other, so the total includes two of them on one square.
void EnumerateGroup(uint32_t* base, const int16_t* pairs, int32_t men, const uint8_t* const* counts,
                    const uint8_t* const* ordinals, uint32_t* total) {
  uint32_t t = 0;
  for (int32_t k1 = 0; k1 < 64; ++k1) {
    for (int32_t k2 = 0; k2 < 64; ++k2) {
      const int16_t pair = pairs[k1 * 64 + k2];
      // Squares that are not a listed king pair are skipped and get no block.
      if (pair == TB_NO_PAIR) continue;
      base[pair] = t;
      uint32_t placements = 1;
      for (int32_t first = 0; first < men;) {
        int32_t run = 1;
        while (first + run < men && counts[first + run] == counts[first]) ++run;
        // Open squares for this k2, less one when k1 stands on an open square. For a knight with
        // k2 on a1, 61 squares are open (not a1, b3 or c2); with k1 on h8 that leaves 60.
        const uint32_t n = counts[first][k2] - (ordinals[first][k2 * 64 + k1] != TB_NOT_ALLOWED ? 1 : 0);
        placements *= Choose(n, run);
        first += run;
      }
      t += placements;
    }
  }
  *total = t;
}

const int16_t* PairTable(bool pawnless) {
  return pawnless ? &tb_king_pairs_462[0][0] : &tb_king_pairs_1806[0][0];
}

uint32_t* NewBase(bool pawnless) {
  const int32_t pairs = pawnless ? TB_PAWNLESS_PAIRS : TB_PAWN_PAIRS;
  // The size is in bytes: one uint32_t per pair of the chosen numbering.
  return static_cast<uint32_t*>(TbAlloc(pairs * static_cast<int32_t>(sizeof(uint32_t))));
}

// One group's base table, kinds strongest first.
void BuildGroup(uint32_t*& base, uint32_t& total, bool pawnless, int32_t men, const int32_t* kinds) {
  const uint8_t* counts[MAX_GROUP];
  const uint8_t* ordinals[MAX_GROUP];
  for (int32_t m = 0; m < men; ++m) {
    counts[m] = tb_square_counts[kinds[m]];
    ordinals[m] = tb_square_ordinals[kinds[m]];
  }
  base = NewBase(pawnless);
  EnumerateGroup(base, PairTable(pawnless), men, counts, ordinals, &total);
}

}  // namespace

void TbBuildSquareOrdinals(int32_t kind, uint8_t* ordinals, uint8_t* counts) {
  const bool pawn = kind == tb_enum::p || kind == tb_enum::P;
  const int32_t first = pawn ? 8 : 0, last = pawn ? 55 : 63;
  // Every square starts closed so that skipped squares keep TB_NOT_ALLOWED.
  for (int32_t i = 0; i < SQUARE_TABLE; ++i) ordinals[i] = TB_NOT_ALLOWED;
  for (int32_t k2 = 0; k2 < 64; ++k2) {
    uint8_t n = 0;
    for (int32_t s = first; s <= last; ++s) {
      // Kind p falls to the default of GivesContactCheck, so only k2 itself is closed to it.
      if (s == k2 || GivesContactCheck(kind, k2, s)) continue;
      ordinals[k2 * 64 + s] = n++;
    }
    counts[k2] = n;
  }
}

void TbEnumerateOne(uint32_t* base, const int16_t* pairs, const uint8_t* counts, const uint8_t* ordinals,
                    uint32_t* total) {
  // Wraps a single row into the pointer arrays that EnumerateGroup expects.
  const uint8_t* c[] = {counts};
  const uint8_t* o[] = {ordinals};
  EnumerateGroup(base, pairs, 1, c, o, total);
}

void TbEnumerateTwo(uint32_t* base, const int16_t* pairs, const uint8_t* counts1, const uint8_t* ordinals1,
                    const uint8_t* counts2, const uint8_t* ordinals2, uint32_t* total) {
  const uint8_t* c[] = {counts1, counts2};
  const uint8_t* o[] = {ordinals1, ordinals2};
  EnumerateGroup(base, pairs, 2, c, o, total);
}

void TbEnumerateThree(uint32_t* base, const int16_t* pairs, const uint8_t* counts1, const uint8_t* ordinals1,
                      const uint8_t* counts2, const uint8_t* ordinals2, const uint8_t* counts3,
                      const uint8_t* ordinals3, uint32_t* total) {
  const uint8_t* c[] = {counts1, counts2, counts3};
  const uint8_t* o[] = {ordinals1, ordinals2, ordinals3};
  EnumerateGroup(base, pairs, 3, c, o, total);
}

void TbBuildEnumerations() {
  if (enumerations_built) return;
  // The flag is set before building, so a second call skips allocation even if it comes while
  // building is under way.
  enumerations_built = true;

  for (int32_t kind = 0; kind < TB_ENUM_KINDS; ++kind) {
    tb_square_ordinals[kind] = static_cast<uint8_t*>(TbAlloc(SQUARE_TABLE));
    TbBuildSquareOrdinals(kind, tb_square_ordinals[kind], tb_square_counts[kind]);
  }

  // p is only ever grouped with itself. A group holding a pawn gets just the
  // numbering of the classes with pawns; one or two pieces get both, while
  // three pieces fill their class, which so has no pawn: pawnless only.
  for (int32_t k = 0; k < TB_ENUM_KINDS; ++k) {
    const int32_t one[] = {k};
    BuildGroup(tb_base1[k], tb_total1[k], false, 1, one);
    // Only kinds from N up are pieces, so P and p get no pawnless table.
    if (k >= tb_enum::N) BuildGroup(tb_base1_pawnless[k], tb_total1_pawnless[k], true, 1, one);
    // For p, the loop runs j = p only; for other kinds, j runs from P up to k, so p is never mixed
    // with another kind.
    const int32_t lowest = k == tb_enum::p ? tb_enum::p : tb_enum::P;
    for (int32_t j = lowest; j <= k; ++j) {
      const int32_t two[] = {k, j};
      BuildGroup(tb_base2[k][j], tb_total2[k][j], false, 2, two);
      if (j >= tb_enum::N) BuildGroup(tb_base2_pawnless[k][j], tb_total2_pawnless[k][j], true, 2, two);
      for (int32_t i = lowest; i <= j; ++i) {
        const int32_t three[] = {k, j, i};
        // i is the weakest kind, so i >= N means all three are pieces; for example, {Q, R, N} gets
        // only tb_base3_pawnless, while {Q, R, P} gets only tb_base3.
        if (i >= tb_enum::N)
          BuildGroup(tb_base3_pawnless[k][j][i], tb_total3_pawnless[k][j][i], true, 3, three);
        else
          BuildGroup(tb_base3[k][j][i], tb_total3[k][j][i], false, 3, three);
      }
    }
  }
}
