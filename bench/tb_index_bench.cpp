// For one table of each numbering case (and a three- and a four-man class
// beside them) a few thousand random legal boards are prepared; each call
// fills the two maps from a board and computes the index. The time of the
// fills alone is measured apart and taken off, which gives the index
// function's own share. Best of a few rounds.
#include "bench/tb_index_bench.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "board/types.h"
#include "tablebase/descriptors.h"
#include "tablebase/index/enumeration.h"
#include "tablebase/tb_support.h"

namespace {

// Each round makes BOARDS × PASSES calls, 4096 × 40 = 163,840, and the measured time is divided by
// that count to give nanoseconds per call.
constexpr int32_t BOARDS = 4096;
constexpr int32_t PASSES = 40;
constexpr int32_t ROUNDS = 3;
// The most men a class has besides the two kings, which sizes the kind, owner and square arrays in
// RandomBoard. Every name in CASES stays within it: kqrkn has q, r and n, and kpppk has three
// pawns.
constexpr int32_t MAX_MEN = 3;

// side picks which of the class's two index functions is timed, 0 printed as "wtm" and 1 as "btm";
// shape is only the printed label.
struct BenchCase {
  const char* name;
  int32_t side;
  const char* shape;
};

// kppkp and krbnk appear twice, once for each side, because each side to move has an index
// function of its own.
const BenchCase CASES[] = {
    {"kqk", 0, "three men"},
    {"kqkr", 1, "four men"},
    {"krpk", 1, "four men, pawn"},
    {"kqrkn", 0, "piece against two"},
    {"kbnkp", 0, "pawn against two pieces"},
    {"krpkp", 0, "pawn against piece and pawn"},
    {"kppkp", 0, "pawn against two pawns"},
    {"kbnkr", 1, "two unlike pieces against one"},
    {"krrkb", 1, "like pieces against one"},
    {"kqpkr", 1, "piece and pawn against piece"},
    {"knpkp", 1, "piece and pawn against pawn"},
    {"kppkn", 1, "two pawns against piece"},
    {"kppkp", 1, "two pawns against pawn"},
    {"kqrpk", 0, "three men with a pawn"},
    {"krbnk", 0, "three pieces"},
    {"kpppk", 1, "three pawns, bare king to move"},
    {"knppk", 1, "piece and two pawns"},
    {"kbbpk", 1, "like pieces and a pawn"},
    {"krnpk", 1, "unlike pieces and a pawn"},
    {"kqqqk", 1, "three like pieces"},
    {"kbnnk", 1, "piece and like pair"},
    {"kbbnk", 1, "like pair and piece"},
    {"krbnk", 1, "three unlike pieces"},
};

// Indexed by the kinds that tbtest::ClassMen gives, so the order of these codes must follow those
// kind numbers.
const int32_t WHITE_CODE[] = {EMPTY, W_PAWN, W_KNIGHT, W_BISHOP, W_ROOK, W_QUEEN, W_KING};
const int32_t BLACK_CODE[] = {EMPTY, B_PAWN, B_KNIGHT, B_BISHOP, B_ROOK, B_QUEEN, B_KING};

// Scans the descriptors by name from TB_FIRST_KXK onward and returns 0 when no name matches.
int32_t ClassId(const char* name) {
  for (int32_t id = TB_FIRST_KXK; id < TB_CLASSES; ++id)
    if (std::strcmp(tb_descriptors[id].name, name) == 0) return id;
  return 0;
}

// A mailbox board: cells off the board hold 0, and the 64 playing cells hold EMPTY or a piece
// code.
struct Board {
  int32_t cell[MAILBOX_CELLS];
};

// A random legal board of the class with the side to move given: kings
// apart, pawns on ranks 2-7, and the side not to move not in check.
Board RandomBoard(const tbtest::ClassMen& men, int32_t side, std::mt19937& random) {
  // White's men are listed first, then Black's, with owner 0 for White and 1 for Black.
  int32_t kind[MAX_MEN], owner[MAX_MEN], count = 0;
  for (int32_t k : men.white) kind[count] = k, owner[count++] = 0;
  for (int32_t k : men.black) kind[count] = k, owner[count++] = 1;
  for (;;) {
    // king[0] is White's king and king[1] Black's; touching kings are rejected, so neither king
    // can give check to the other.
    const int32_t king[2] = {static_cast<int32_t>(random() % 64), static_cast<int32_t>(random() % 64)};
    if (tbtest::Touching(king[0], king[1])) continue;
    uint64_t occupied = (1ull << king[0]) | (1ull << king[1]);
    int32_t square[MAX_MEN];
    bool ok = true;
    for (int32_t m = 0; m < count && ok; ++m) {
      // A pawn draws from squares 8 to 55 (8 + 0 up to 8 + 47), which keeps it off the first and
      // last ranks.
      square[m] = kind[m] == TB_PAWN ? 8 + static_cast<int32_t>(random() % 48) : static_cast<int32_t>(random() % 64);
      // A man that lands on an occupied square rejects the whole draw. occupied is still updated,
      // so the later attack tests treat every man as a blocker.
      ok = !((occupied >> square[m]) & 1);
      occupied |= 1ull << square[m];
    }
    // Only the side to move's men are tested against the other king, which keeps the side not to
    // move out of check.
    for (int32_t m = 0; m < count && ok; ++m)
      if (owner[m] == side) ok = !tbtest::Attacks(kind[m], owner[m] == 0, square[m], king[1 - side], occupied);
    if (!ok) continue;
    Board b;
    // Playing cells are 21 to 98 with a last digit from 1 to 8, for example 21 for the first
    // square and 98 for the last; every other cell stays 0 as a border.
    for (int32_t c = 0; c < MAILBOX_CELLS; ++c) b.cell[c] = (c % 10 >= 1 && c % 10 <= 8 && c >= 21 && c <= 98) ? EMPTY : 0;
    b.cell[tbtest::CellOf(king[0])] = W_KING;
    b.cell[tbtest::CellOf(king[1])] = B_KING;
    for (int32_t m = 0; m < count; ++m)
      b.cell[tbtest::CellOf(square[m])] = (owner[m] == 0 ? WHITE_CODE : BLACK_CODE)[kind[m]];
    return b;
  }
}

// With fn null, only the fill is timed, plus a cheap map read added to sink so the fill still does
// work. The result is the lowest per-call time over ROUNDS.
double NanosPerCall(const std::vector<Board>& boards, TbIndexFn fn, uint32_t& sink) {
  double best = 0;
  for (int32_t round = 0; round < ROUNDS; ++round) {
    const auto start = std::chrono::steady_clock::now();
    for (int32_t pass = 0; pass < PASSES; ++pass)
      for (const Board& b : boards) {
        TbPieceMap white, black;
        TbFillPieceMaps(b.cell, white, black);
        // Every result goes into sink, and it is printed at the end, so the timed work cannot be
        // dropped.
        sink += fn != nullptr ? fn(white, black, TB_NO_EP, 0) : static_cast<uint32_t>(white[sink & 63] + black[77]);
      }
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                      (static_cast<double>(PASSES) * static_cast<double>(boards.size()));
    // best starts at 0, so round 0 sets it and later rounds only lower it.
    if (round == 0 || ns < best) best = ns;
  }
  return best;
}

}  // namespace

void BenchTablebaseIndex() {
  // Built once, before any index function is called.
  TbBuildEnumerations();
  // The fixed seed gives the same boards on every run, so figures can be compared between runs.
  std::mt19937 random(12345);
  uint32_t sink = 0;
  for (const BenchCase& c : CASES) {
    const int32_t id = ClassId(c.name);
    const tbtest::ClassMen men = tbtest::ClassMenFromName(c.name);
    std::vector<Board> boards;
    boards.reserve(BOARDS);
    for (int32_t i = 0; i < BOARDS; ++i) boards.push_back(RandomBoard(men, c.side, random));
    // Both measurements use the same boards. The index column is total minus fill, so timing noise
    // can make it very small or even negative.
    const double fill = NanosPerCall(boards, nullptr, sink);
    const double total = NanosPerCall(boards, tb_descriptors[id].index_fn[c.side], sink);
    std::printf("tb index %-6s %s %-32s: fill %5.1f ns, fill + index %5.1f ns, index %5.1f ns\n", c.name,
                c.side ? "btm" : "wtm", c.shape, fill, total, total - fill);
  }
  std::printf("tb index checksum %u\n", sink);
}
