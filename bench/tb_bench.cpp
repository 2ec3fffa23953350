// Tablebase speed figures. The tables are krk and kqkr, both sides, written
// whole with a pseudo-random byte at every index (wins and losses of up to
// 60 moves and draws, none "no value"), so that every probe answers and
// every searched position of these classes is cut off at once. They are
// registered from a temporary directory and read through a cache of the
// default size.
#include "bench/tb_bench.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "board/attacks.h"
#include "board/table.h"
#include "search/driver.h"
#include "board/game_history.h"
#include "search/tb_step.h"
#include "search/tt.h"
#include "support/position_support.h"
#include "support/tb_files.h"
#include "tablebase/cache.h"
#include "tablebase/material.h"
#include "tablebase/registration.h"
#include "tablebase/tablebase.h"

namespace {

using Clock = std::chrono::steady_clock;

double NanosecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

constexpr int STORED_RANGE = 60;
constexpr uint32_t CACHE_BYTES = 32u << 20;
constexpr double MIN_BENCH_NS = 5e8;  // each figure is measured over this long at least

bool WriteRandomTable(const std::string& dir, int32_t cls, int32_t side, std::mt19937& random) {
  std::vector<char> bytes(static_cast<size_t>(tbfiles::TableLength(cls, side)));
  std::uniform_int_distribution<int> value(-STORED_RANGE, STORED_RANGE);
  for (char& b : bytes) b = static_cast<char>(value(random));
  std::ofstream out(dir + "/" + tbfiles::TableFileName(cls, side), std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Legal positions of a class's men (White has the class's White), either
// side to move: kings apart, the side not to move not in check.
std::vector<Table> RandomPositions(const char* white_men, const char* black_men, size_t count, std::mt19937& random) {
  std::vector<Table> out;
  std::uniform_int_distribution<int> square(0, 63);
  while (out.size() < count) {
    std::string board(64, '.');
    const std::string men = std::string("K") + white_men + "k" + black_men;
    bool placed = true;
    for (char man : men) {
      const int s = square(random);
      placed = placed && board[s] == '.';
      board[s] = man;
    }
    if (!placed) continue;
    std::string fen;
    for (int rank = 7; rank >= 0; --rank) {
      for (int file = 0; file < 8; ++file) fen += board[rank * 8 + file] == '.' ? '1' : board[rank * 8 + file];
      if (rank) fen += '/';
    }
    Table t;
    if (!SetFen(t, fen + (out.size() % 2 ? " b - -" : " w - -"))) continue;
    if (InCheck(t, t.side ^ 1) || IsSquareAttacked(t, t.xybK, 1) || IsSquareAttacked(t, t.xywK, 0)) continue;
    int32_t value;
    if (TablebaseValue(t, value)) out.push_back(t);
  }
  return out;
}

// The whole step (material count, class lookup, maps, index function, read)
// and the read alone (TbProbe on the same entries), every chunk cached.
void BenchHits(const char* name, const std::vector<Table>& positions) {
  struct Entry {
    int32_t cls, side, index;
  };
  std::vector<Entry> entries;
  int32_t value = 0;
  for (const Table& t : positions) {
    TablebaseValue(t, value);
    const bool reversed = tb_class < 0;
    const int32_t cls = reversed ? -tb_class : tb_class;
    const int32_t side = reversed ? t.side ^ 1 : t.side;
    entries.push_back({cls, side, static_cast<int32_t>(tbfiles::IndexOf(t, cls, side, reversed))});
  }
  long long sum = 0, steps = 0, probes = 0;
  Clock::time_point start = Clock::now();
  double step_ns = 0;
  while (step_ns < MIN_BENCH_NS) {
    for (const Table& t : positions) {
      TablebaseValue(t, value);
      sum += value;
    }
    steps += static_cast<long long>(positions.size());
    step_ns = NanosecondsSince(start);
  }
  start = Clock::now();
  double probe_ns = 0;
  while (probe_ns < MIN_BENCH_NS) {
    for (const Entry& e : entries) sum += TbProbe(e.cls, e.side, e.index);
    probes += static_cast<long long>(entries.size());
    probe_ns = NanosecondsSince(start);
  }
  std::printf("tablebase %-5s cache hit: %6.1f ns per step, %5.1f ns of it the read (checksum %lld)\n", name,
              step_ns / steps, probe_ns / probes, sum % 1000);
}

// Repeated searches of one position to a fixed depth from an empty
// transposition table; only the searches are timed.
void BenchSearch(const char* name, const char* fen, int32_t depth, bool tables) {
  const int32_t men = tb_men;
  if (!tables) tb_men = 0;
  unsigned long long nodes = 0;
  int searches = 0;
  FixedDepthResult r{};
  double ns = 0;
  while (ns < MIN_BENCH_NS) {
    Table t;
    SetFen(t, fen);
    ClearHashTable();
    ClearGameHistory();
    MoveList roots;
    const Clock::time_point start = Clock::now();
    r = SearchFixedDepth(t, depth, roots);
    ns += NanosecondsSince(start);
    nodes += r.nodes;
    ++searches;
  }
  tb_men = men;
  std::printf("tablebase %-5s search depth %2d %-14s: %8llu nodes per search, %5.2f M nodes/s (score %d)\n", name,
              depth, tables ? "with tables" : "without tables", nodes / searches, nodes / (ns / 1e3), r.score);
}

}  // namespace

void BenchTablebases() {
  tbfiles::TempDir dir;
  std::mt19937 random(20240611);
  const int32_t krk = tbfiles::ClassOf("krk"), kqkr = tbfiles::ClassOf("kqkr");
  for (int32_t cls : {krk, kqkr})
    for (int32_t side = 0; side < 2; ++side)
      if (!WriteRandomTable(dir.Path(), cls, side, random)) {
        std::printf("tablebase: cannot write the tables\n");
        return;
      }
  tb_men = TbInit(dir.Path().c_str());
  std::vector<uint64_t> cache(CACHE_BYTES / sizeof(uint64_t));
  TbSetCache(cache.data(), CACHE_BYTES);

  BenchHits("krk", RandomPositions("R", "", 4096, random));
  BenchHits("kqkr", RandomPositions("Q", "r", 4096, random));
  const char* const krk_fen = "8/8/8/4k3/8/8/8/R3K3 w - -";
  const char* const kqkr_fen = "3k4/8/8/8/8/8/7r/3QK3 w - -";
  for (bool tables : {false, true}) {
    BenchSearch("krk", krk_fen, 10, tables);
    BenchSearch("kqkr", kqkr_fen, 8, tables);
  }

  tbfiles::TempDir empty;
  tb_men = TbInit(empty.Path().c_str());
  TbSetCache(nullptr, 0);
}
