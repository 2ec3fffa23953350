/*
 * Gives the five-man index tests their own model of a class, independent of the engine. ClassOf
 * lays the class's men out with White first, taken from its name. Legal and RandomLegal check and
 * draw positions on squares 0..63. IndexOf hands a position to the class's own index function
 * through freshly filled piece maps. ImageOf, FoldedSymmetries, CodeOf and CanonicalCode reduce a
 * position to one number per symmetry class, and RunOnThreads shares numbered jobs among up to
 * four threads through one atomic counter.
 */
#include "tablebase/five_men_support.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "tablebase/tb_support.h"

namespace tbfive {

using tbtest::CellOf;
using tbtest::Image;

FiveClass ClassOf(int32_t id) {
  FiveClass c;
  c.id = id;
  c.name = tb_descriptors[id].name;
  const tbtest::ClassMen men = tbtest::ClassMenFromName(c.name);
  int32_t m = 0;
  // White men take the slots from 0 and keep the default owner 0; Black men follow with owner 1,
  // so the name must supply exactly MEN men besides the kings.
  for (int32_t kind : men.white) c.kind[m++] = kind;
  c.white_men = m;
  for (int32_t kind : men.black) {
    c.kind[m] = kind;
    c.owner[m] = 1;
    ++m;
  }
  c.pawns = men.HasPawn();
  return c;
}

namespace {
// With a1 = 0, squares 8..55 are ranks 2 to 7, so a pawn on the first or last rank is rejected.
bool PawnSquare(int32_t s) { return s >= 8 && s < 56; }
}  // namespace

bool Legal(const FiveClass& c, const Position& p, int32_t side) {
  if (tbtest::Touching(p.K, p.k)) return false;
  // The occupancy starts with both kings, so a man on a king's square or on another man's square
  // fails, and sliders in Attacks are blocked by every king and man.
  uint64_t occupied = (1ull << p.K) | (1ull << p.k);
  for (int32_t m = 0; m < MEN; ++m) {
    if ((occupied >> p.man[m]) & 1) return false;
    if (c.kind[m] == TB_PAWN && !PawnSquare(p.man[m])) return false;
    occupied |= 1ull << p.man[m];
  }
  // Only the mover's men are tested against the other king; touching kings were already ruled out
  // above.
  const int32_t target = side == 0 ? p.k : p.K;
  for (int32_t m = 0; m < MEN; ++m)
    if (c.owner[m] == side && tbtest::Attacks(c.kind[m], c.owner[m] == 0, p.man[m], target, occupied)) return false;
  return true;
}

Position RandomLegal(const FiveClass& c, int32_t side, std::mt19937& random, const int32_t (*kings)[2],
                     int32_t king_choices) {
  for (;;) {
    Position p;
    if (kings != nullptr) {
      // Rejection sampling: the loop redraws until Legal passes, and with a kings list
      // king_choices must be positive for the modulo.
      const int32_t* pair = kings[random() % static_cast<uint32_t>(king_choices)];
      p.K = pair[0];
      p.k = pair[1];
    } else {
      p.K = static_cast<int32_t>(random() % 64);
      p.k = static_cast<int32_t>(random() % 64);
    }
    for (int32_t m = 0; m < MEN; ++m)
      p.man[m] = c.kind[m] == TB_PAWN ? 8 + static_cast<int32_t>(random() % 48) : static_cast<int32_t>(random() % 64);
    if (Legal(c, p, side)) return p;
  }
}

uint32_t IndexOf(const FiveClass& c, const Position& p, int32_t side, bool reversed) {
  // XOR with 56 mirrors the rank and keeps the file, e.g. e2 = 12 becomes 52 = e7; the first map
  // still holds the class's White, as the search passes a reversed board with invert 1.
  const int32_t flip = reversed ? 56 : 0;
  TbPieceMap first = {}, second = {};
  first[CellOf(p.K ^ flip)] = TB_KING;
  second[CellOf(p.k ^ flip)] = TB_KING;
  for (int32_t m = 0; m < MEN; ++m) (c.owner[m] == 0 ? first : second)[CellOf(p.man[m] ^ flip)] = c.kind[m];
  return tb_descriptors[c.id].index_fn[side](first, second, TB_NO_EP, reversed ? 1 : 0);
}

Position ImageOf(const Position& p, int32_t g) {
  Position q;
  q.K = Image(g, p.K);
  q.k = Image(g, p.k);
  for (int32_t m = 0; m < MEN; ++m) q.man[m] = Image(g, p.man[m]);
  return q;
}

int32_t FoldedSymmetries(const FiveClass& c, const Position& p) {
  if (c.pawns) return 2;
  const bool diagonal = (tbtest::OnMainDiagonal(p.K) && tbtest::OnMainDiagonal(p.k)) ||
                        (tbtest::OnAntiDiagonal(p.K) && tbtest::OnAntiDiagonal(p.k));
  return diagonal ? 4 : tbtest::SYMMETRIES;
}

uint32_t CodeOf(const FiveClass& c, const Position& p) {
  int32_t s[MEN];
  std::copy(p.man, p.man + MEN, s);
  // Two passes of neighbour swaps fully sort a run of up to three like men: {30, 20, 10} becomes
  // {20, 10, 30} and then {10, 20, 30}, so interchangeable men give one code.
  for (int32_t pass = 0; pass < 2; ++pass)
    for (int32_t m = 1; m < MEN; ++m)
      if (c.Like(m, m - 1) && s[m] < s[m - 1]) std::swap(s[m], s[m - 1]);
  // Kings and three men make five base-64 digits, 30 bits, which fit in uint32_t.
  uint32_t code = static_cast<uint32_t>(p.K * 64 + p.k);
  for (int32_t m = 0; m < MEN; ++m) code = code * 64 + static_cast<uint32_t>(s[m]);
  return code;
}

uint32_t CanonicalCode(const FiveClass& c, const Position& p) {
  uint32_t code = CodeOf(c, p);
  const int32_t symmetries = FoldedSymmetries(c, p);
  // CodeOf(p) is the g = 0 starting value, and only the first FoldedSymmetries images are
  // compared, so positions equal under those images share the minimum.
  for (int32_t g = 1; g < symmetries; ++g) code = std::min(code, CodeOf(c, ImageOf(p, g)));
  return code;
}

namespace {
std::string Name(int32_t s) { return std::string(1, static_cast<char>('a' + s % 8)) + static_cast<char>('1' + s / 8); }
}  // namespace

std::string Describe(const FiveClass& c, const Position& p) {
  // The kind indexes the letters; subtracting 32 turns the lowercase ASCII letter into uppercase
  // for the class's White men.
  static const char LETTERS[] = " pnbrq";
  std::string text = c.name + ": K" + Name(p.K) + " k" + Name(p.k);
  for (int32_t m = 0; m < MEN; ++m)
    text += std::string(" ") + (c.owner[m] == 0 ? static_cast<char>(LETTERS[c.kind[m]] - 32) : LETTERS[c.kind[m]]) +
            Name(p.man[m]);
  return text;
}

std::vector<FiveTable> AllTables() {
  std::vector<FiveTable> tables;
  for (int32_t id = TB_FIRST_KXYKZ; id < TB_CLASSES; ++id)
    for (int32_t side = 0; side < TB_SIDES; ++side) tables.push_back({id, side});
  return tables;
}

unsigned RunOnThreads(size_t count, const std::function<void(size_t)>& work) {
  std::atomic<size_t> next{0};
  std::vector<std::thread> pool;
  // hardware_concurrency may report 0, so the count is clamped to between 1 and 4.
  const unsigned threads = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      // The atomic post-increment hands each j to one thread only; the lambda captures by
      // reference, which holds because every thread is joined before returning.
      for (size_t j; (j = next++) < count;) work(j);
    });
  for (std::thread& t : pool) t.join();
  return threads;
}

}  // namespace tbfive
