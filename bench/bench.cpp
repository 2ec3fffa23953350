// Speed figures: perft leaves per second, and search nodes per second.
// Not a test: it prints what it measures.
#include <cstdio>
#include <cstring>
#include <string>

#include "board/keys.h"
#include "board/squares.h"
#include "board/table.h"
#include "platform.h"
#include "search/control.h"

namespace {

struct Position {
  const char* name;
  const char* placement;  // FEN placement, side, castling, en passant
};

// A minimal FEN reader: the benchmark needs positions the protocol has no
// command for.
bool SetUp(Table& t, const char* fen) {
  char placement[100], side[4] = "w", castling[8] = "-", ep[4] = "-";
  if (std::sscanf(fen, "%99s %3s %7s %3s", placement, side, castling, ep) < 1) return false;
  t.ClearBoard();
  t.side = side[0] == 'b';
  int rank = 0, file = 1;
  for (const char* p = placement; *p; ++p) {
    if (*p == '/') {
      ++rank;
      file = 1;
    } else if (*p >= '1' && *p <= '8') {
      file += *p - '0';
    } else {
      const int s = 21 + 10 * rank + file - 1;
      const char* letters = "PNBRQKpnbrqk";
      const int32_t codes[12] = {W_PAWN, W_KNIGHT, W_BISHOP, W_ROOK, W_QUEEN, W_KING,
                                 B_PAWN, B_KNIGHT, B_BISHOP, B_ROOK, B_QUEEN, B_KING};
      u64* boards[12] = {&t.WPawns, &t.WKnight, &t.WBishop, &t.WRook, &t.WQuins, nullptr,
                         &t.BPawns, &t.BKnight, &t.BBishop, &t.BRook, &t.BQuins, nullptr};
      const char* at = std::strchr(letters, *p);
      if (!at) return false;
      const int k = int(at - letters);
      t.Array[s] = codes[k];
      if (boards[k]) *boards[k] |= square_mask[s];
      if (k == 5) t.xywK = s;
      if (k == 11) t.xybK = s;
      ++t.Kol_figur;
      ++file;
    }
  }
  for (const char* c = castling; *c; ++c) {
    if (*c == 'K') t.wRokirK = 0;
    if (*c == 'Q') t.wRokirB = 0;
    if (*c == 'k') t.bRokirK = 0;
    if (*c == 'q') t.bRokirB = 0;
  }
  if (ep[0] != '-') {
    const int passed = SquareFromName(ep);
    t.ep_possible = passed != 0;
    t.ep_square = t.side == 0 ? passed + 10 : passed - 10;
  }
  t.hash_lock = ComputeHashLock(t);
  t.hash_index = ComputeHashIndex(t);
  t.pawn_hash = ComputePawnHash(t);
  return true;
}

void BenchPerft(const char* name, const char* fen, int depth) {
  Table t;
  SetUp(t, fen);
  TotalNodes = 0;
  const u32 start = platform::Ticks();
  t.Perft(depth);
  const u32 ms = platform::Ticks() - start;
  std::printf("perft %-10s depth %d: %10u leaves in %6u ms = %6.1f M leaves/s\n", name, depth, TotalNodes, ms,
              ms ? TotalNodes / (ms * 1000.0) : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  InitAttackTables();
  InitAlignedTables();
  const bool quick = argc > 1 && std::string(argv[1]) == "--quick";
  BenchPerft("start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", quick ? 5 : 6);
  BenchPerft("kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", quick ? 4 : 5);
  return 0;
}
