// Speed figures: perft leaves per second, search nodes per second over a set
// of positions and the time to reach a fixed depth, the tablebase index
// functions, the tablebase step and the block decoder. Not a test: it prints
// what it measures. "--quick" runs shallower; section names (perft, search,
// index, tablebases, decoder) pick sections.
#include <algorithm>
#include <cstdio>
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
#include "search/control.h"
#include "search/driver.h"
#include "search/tt.h"
#include "support/position_support.h"

namespace {

double PerSecond(u64 count, u32 ms) { return ms ? count / (ms * 1000.0) : 0.0; }

void BenchPerft(const char* name, const char* fen, int depth) {
  Table t;
  SetFen(t, fen);
  const u32 start = platform::Ticks();
  const u64 leaves = t.Perft(depth);
  const u32 ms = platform::Ticks() - start;
  std::printf("perft  %-10s depth %2d: %10llu leaves in %6u ms = %6.2f M leaves/s\n", name, depth,
              static_cast<unsigned long long>(leaves), ms, PerSecond(leaves, ms));
}

struct SearchCase {
  const char* name;
  const char* fen;
  int depth;
};

// The positions of the search signature, searched deeper.
const SearchCase SEARCHES[] = {
    {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", 9},
    {"italian", "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq -", 8},
    {"kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", 7},
    {"rook end", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -", 11},
    {"promos", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -", 7},
    {"disc chk", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ -", 7},
    {"qgd", "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP2BPPP/R2QKB1R w KQ -", 7},
    {"rook ending", "2r3k1/pp3ppp/4p3/3pP3/3P4/P4N2/1P3PPP/2R3K1 b - -", 9},
    {"pawn end", "8/8/4k3/3p4/3P4/4K3/8/8 w - -", 14},
    {"tactics", "r2qkb1r/pp2nppp/3p4/2pNN1B1/2BnP3/3P4/PPP2PPP/R2bK2R w KQkq -", 7},
};

void BenchSearch(int depth_cut) {
  u32 total_nodes = 0, total_ms = 0;
  for (const SearchCase& c : SEARCHES) {
    Table t;
    SetFen(t, c.fen);
    ClearHashTable();
    ClearGameHistory();
    MoveList roots;
    const int depth = c.depth - depth_cut;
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
    BenchPerft("start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", quick ? 5 : 6);
    BenchPerft("kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", quick ? 4 : 5);
    BenchPerft("rook end", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -", quick ? 6 : 7);
  }
  if (wanted("search")) BenchSearch(quick ? 2 : 0);
  if (wanted("index")) BenchTablebaseIndex();
  if (wanted("tablebases")) BenchTablebases();
#ifdef VELLORA_BENCH_ZLIB
  if (wanted("decoder")) BenchDecoder(quick, 97);
#endif
  return 0;
}
