// Helpers of the tablebase tests, written apart from the engine's code:
// square names on the 0..63 numbering (a1 = 0), the men of a class from its
// name, the board's eight symmetries, and an attack test of their own.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tablebase/index/piece_map.h"

namespace tbtest {

int32_t Sq(const char* name);  // "a1" -> 0, "h8" -> 63
int32_t CellOf(int32_t square);  // the mailbox cell of a square
inline int32_t FileOf(int32_t s) { return s % 8; }
inline int32_t RankOf(int32_t s) { return s / 8; }
bool Touching(int32_t a, int32_t b);  // same square or neighbours

// Piece-map kinds of the men of each side of a class name, strongest first.
struct ClassMen {
  std::vector<int32_t> white, black;
  bool HasPawn() const;
};
ClassMen ClassMenFromName(const std::string& name);

// The eight symmetries of the square: 0 identity, 1 file mirror, 2 rank
// flip, 3 half turn (the four that keep the diagonals as a set), 4 the
// a1-h8 reflection, 5..7 the others.
constexpr int32_t SYMMETRIES = 8;
int32_t Image(int32_t g, int32_t s);
bool OnMainDiagonal(int32_t s);
bool OnAntiDiagonal(int32_t s);

// The fold by its rule, on the tests' own positions (any record with kings
// K and k): around the king of the side to move, the file mirror (and
// nothing else) with pawns; without, into a1-d4 and then across a1-h8
// unless that king is in a1-d1-d4 with the other king not above the
// diagonal when it stands on it. map(p, f) maps every square of p by f.
template <class P, class Map>
P FoldByRule(P p, bool pawns, int32_t side, Map map) {
  const int32_t k1 = side == 0 ? p.K : p.k;
  if (FileOf(k1) >= 4) map(p, [](int32_t s) { return s ^ 7; });
  if (pawns) return p;
  if (RankOf(k1) >= 4) map(p, [](int32_t s) { return s ^ 56; });
  const int32_t a = side == 0 ? p.K : p.k, b = side == 0 ? p.k : p.K;
  const bool in_triangle = FileOf(a) <= 3 && RankOf(a) <= FileOf(a);
  if (!(in_triangle && (FileOf(a) != RankOf(a) || FileOf(b) >= RankOf(b))))
    map(p, [](int32_t s) { return 8 * FileOf(s) + RankOf(s); });
  return p;
}

// Whether a man of the kind on from attacks target, sliders blocked by the
// squares in occupied. white: a pawn moves toward higher squares.
bool Attacks(int32_t kind, bool white, int32_t from, int32_t target, uint64_t occupied);

}  // namespace tbtest
