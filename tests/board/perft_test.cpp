#include <gtest/gtest.h>

#include "board/movegen.h"
#include "search/control.h"
#include "support/position.h"

namespace {

u32 PerftCount(const std::string& fen, int depth) {
  Table t;
  EXPECT_TRUE(SetFen(t, fen));
  TotalNodes = 0;
  t.Perft(depth);
  return TotalNodes;
}

struct PerftCase {
  const char* fen;
  int depth;
  u32 nodes;
};

const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";
const char* kKiwipete = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -";

TEST(Perft, ShallowStartPosition) {
  const u32 expected[] = {1, 20, 400, 8902, 197281};
  for (int d = 0; d <= 4; ++d) EXPECT_EQ(PerftCount(kStart, d), expected[d]) << "depth " << d;
}

TEST(Perft, ShallowKiwipete) {
  EXPECT_EQ(PerftCount(kKiwipete, 1), 48u);
  EXPECT_EQ(PerftCount(kKiwipete, 2), 2039u);
  EXPECT_EQ(PerftCount(kKiwipete, 3), 97862u);
}

}  // namespace
