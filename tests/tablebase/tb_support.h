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
ClassMen MenOf(const std::string& name);

// The eight symmetries of the square: 0 identity, 1 file mirror, 2 rank
// flip, 3 half turn (the four that keep the diagonals as a set), 4 the
// a1-h8 reflection, 5..7 the others.
constexpr int32_t kSymmetries = 8;
int32_t Image(int32_t g, int32_t s);
bool OnMainDiagonal(int32_t s);
bool OnAntiDiagonal(int32_t s);

// Whether a man of the kind on from attacks target, sliders blocked by the
// squares in occupied. white: a pawn moves toward higher squares.
bool Attacks(int32_t kind, bool white, int32_t from, int32_t target, uint64_t occupied);

}  // namespace tbtest
