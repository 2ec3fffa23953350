// Speed figures: perft leaves per second, search nodes per second over the
// signature's positions and the time to reach a fixed depth, the tablebase
// index functions, the tablebase step and the block decoder. Not a test: it
// prints what it measures. "--quick" runs shallower; section names (perft,
// search, index, tablebases, decoder) pick sections.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/platform_clock.h"
#include "bench/decode_bench.h"
#include "bench/tb_bench.h"
#include "bench/tb_index_bench.h"
#include "board/game_history.h"
#include "board/squares.h"
#include "eval/eval.h"
#include "game/settings.h"
#include "search/driver.h"
#include "search/state.h"
#include "search/tt.h"
#include "support/position_support.h"
#include "support/signature_positions.h"

namespace {

double PerSecond(u64 count, u32 ms) { return ms ? count / (ms * 1000.0) : 0.0; }

// Perft starts from positions of the signature too.
const SignaturePosition& PositionNamed(const char* name) {
  for (const SignaturePosition& p : SIGNATURE_POSITIONS)
    if (std::strcmp(p.name, name) == 0) return p;
  std::abort();
}

void BenchPerft(const char* name, int depth) {
  Table t;
  SetFen(t, PositionNamed(name).fen);
  const u32 start = platform::Ticks();
  const u64 leaves = t.Perft(depth);
  const u32 ms = platform::Ticks() - start;
  std::printf("perft  %-10s depth %2d: %10llu leaves in %6u ms = %6.2f M leaves/s\n", name, depth,
              static_cast<unsigned long long>(leaves), ms, PerSecond(leaves, ms));
}

void BenchSearch(int depth_cut) {
  u32 total_nodes = 0, total_ms = 0;
  for (const SignaturePosition& c : SIGNATURE_POSITIONS) {
    Table t;
    SetFen(t, c.fen);
    ClearHashTable();
    ClearGameHistory();
    MoveList roots;
    const int depth = c.bench_depth - depth_cut;
    const u32 start = platform::Ticks();
    const FixedDepthResult r = SearchFixedDepth(t, depth, roots);
    const u32 ms = platform::Ticks() - start;
    total_nodes += r.nodes;
    total_ms += ms;
    std::printf("search %-11s depth %2d: %10u nodes in %6u ms = %6.2f M nodes/s\n", c.name, depth, r.nodes, ms,
                PerSecond(r.nodes, ms));
  }
  std::printf("search all positions     : %10u nodes in %6u ms = %6.2f M nodes/s\n", total_nodes, total_ms,
              PerSecond(total_nodes, total_ms));
}

}  // namespace

int main(int argc, char** argv) {
  bool quick = false;
  std::vector<std::string> sections;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--quick")
      quick = true;
    else
      sections.push_back(arg);
  }
  auto wanted = [&](const char* name) {
    return sections.empty() || std::find(sections.begin(), sections.end(), name) != sections.end();
  };
  log_on = 0;
  InitPieceSquareTables();
  InitTablesForTests();
  InstallSearchFaultLines();
  AllocPawnHash();
  if (!AllocHashTable(hash_mb)) return 1;
  ClearHashTable();
  if (wanted("perft")) {
    BenchPerft("start", quick ? 5 : 6);
    BenchPerft("kiwipete", quick ? 4 : 5);
    BenchPerft("rook end", quick ? 6 : 7);
  }
  if (wanted("search")) BenchSearch(quick ? 2 : 0);
  if (wanted("index")) BenchTablebaseIndex();
  if (wanted("tablebases")) BenchTablebases();
#ifdef VELLORA_BENCH_ZLIB
  if (wanted("decoder")) BenchDecoder(quick, 97);
#endif
  return 0;
}
