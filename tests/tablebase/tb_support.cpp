/*
 * Gives the tests their own board arithmetic on squares 0..63, where the file is s % 8 and the
 * rank is s / 8. It covers square names, mailbox cells, king adjacency, the men of a class name,
 * images under the eight symmetries, and an attack test. Image only reads a table that the IMAGES
 * constructor fills before main. Attacks settles leapers from file and rank differences and hands
 * sliders to Lines, which walks rays with Ray.
 */
#include "tablebase/tb_support.h"

#include <cstdlib>

namespace tbtest {

// The name is not checked: "e4" gives 3 * 8 + 4 = 28.
int32_t Sq(const char* name) { return (name[1] - '1') * 8 + (name[0] - 'a'); }

// a1 gives 10 * 9 + 0 + 1 = 91 and h8 gives 10 * 2 + 7 + 1 = 28, so higher ranks take lower cells.
int32_t CellOf(int32_t square) { return 10 * (9 - RankOf(square)) + FileOf(square) + 1; }

// Also true when a equals b.
bool Touching(int32_t a, int32_t b) {
  return std::abs(FileOf(a) - FileOf(b)) <= 1 && std::abs(RankOf(a) - RankOf(b)) <= 1;
}

bool ClassMen::HasPawn() const {
  for (int32_t k : white)
    if (k == TB_PAWN) return true;
  for (int32_t k : black)
    if (k == TB_PAWN) return true;
  return false;
}

namespace {
// Any letter but p, n, b or r, q included, gives a queen.
int32_t KindOfLetter(char c) {
  switch (c) {
    case 'p': return TB_PAWN;
    case 'n': return TB_KNIGHT;
    case 'b': return TB_BISHOP;
    case 'r': return TB_ROOK;
    default: return TB_QUEEN;
  }
}
}  // namespace

// The name must start with the white king and hold a second k: "krkn" finds it at 2, so white gets
// a rook and black a knight.
ClassMen ClassMenFromName(const std::string& name) {
  ClassMen men;
  const size_t second_king = name.find('k', 1);
  for (size_t i = 1; i < second_king; ++i) men.white.push_back(KindOfLetter(name[i]));
  for (size_t i = second_king + 1; i < name.size(); ++i) men.black.push_back(KindOfLetter(name[i]));
  return men;
}

namespace {
// For g of 4 or more, file and rank are swapped and g drops by 4; then bit 0 mirrors the file and
// bit 1 flips the rank. For g = 5 on b1 (1), the swap gives f 0, r 1, the mirror gives f 7, and
// the image is 15.
int32_t ComputeImage(int32_t g, int32_t s) {
  int32_t f = FileOf(s), r = RankOf(s);
  if (g >= 4) {  // reflect in a1-h8 first, then as 0..3
    const int32_t t = f;
    f = r;
    r = t;
    g -= 4;
  }
  if (g == 1 || g == 3) f = 7 - f;
  if (g == 2 || g == 3) r = 7 - r;
  return 8 * r + f;
}

struct ImageTable {
  int32_t image[SYMMETRIES][64];
  ImageTable() {
    for (int32_t g = 0; g < SYMMETRIES; ++g)
      for (int32_t s = 0; s < 64; ++s) image[g][s] = ComputeImage(g, s);
  }
};
const ImageTable IMAGES;
}  // namespace

int32_t Image(int32_t g, int32_t s) { return IMAGES.image[g][s]; }

bool OnMainDiagonal(int32_t s) { return FileOf(s) == RankOf(s); }
bool OnAntiDiagonal(int32_t s) { return FileOf(s) + RankOf(s) == 7; }

namespace {
// The walk starts one step past from; target is tested before occupancy, so an occupied target
// still counts as reached.
bool Ray(int32_t from, int32_t target, int32_t df, int32_t dr, uint64_t occupied) {
  int32_t f = FileOf(from) + df, r = RankOf(from) + dr;
  for (; f >= 0 && f < 8 && r >= 0 && r < 8; f += df, r += dr) {
    const int32_t s = 8 * r + f;
    if (s == target) return true;
    if ((occupied >> s) & 1) return false;
  }
  return false;
}
// Rows 0..3 of DIRS are straight and 4..7 diagonal; the two flags pick where the row range starts
// and ends.
bool Lines(int32_t from, int32_t target, uint64_t occupied, bool straight, bool diagonal) {
  static const int32_t DIRS[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  for (int32_t d = straight ? 0 : 4; d < (diagonal ? 8 : 4); ++d)
    if (Ray(from, target, DIRS[d][0], DIRS[d][1], occupied)) return true;
  return false;
}
}  // namespace

bool Attacks(int32_t kind, bool white, int32_t from, int32_t target, uint64_t occupied) {
  const int32_t df = FileOf(target) - FileOf(from), dr = RankOf(target) - RankOf(from);
  switch (kind) {
    // A pawn attacks one file aside and one rank forward for its side; pawns, knights and kings
    // ignore occupied.
    case TB_PAWN: return std::abs(df) == 1 && dr == (white ? 1 : -1);
    case TB_KNIGHT: return (std::abs(df) == 1 && std::abs(dr) == 2) || (std::abs(df) == 2 && std::abs(dr) == 1);
    case TB_BISHOP: return Lines(from, target, occupied, false, true);
    case TB_ROOK: return Lines(from, target, occupied, true, false);
    case TB_QUEEN: return Lines(from, target, occupied, true, true);
    case TB_KING: return from != target && std::abs(df) <= 1 && std::abs(dr) <= 1;
    default: return false;
  }
}

}  // namespace tbtest
