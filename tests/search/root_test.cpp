// The root: its window, its per-move scores, its line and the history it
// leaves; fixed-depth searches are repeatable node for node.
#include <gtest/gtest.h>

#include <cstring>

#include "board/attacks.h"
#include "search/driver.h"
#include "search/ordering.h"
#include "search/search.h"
#include "search/search_support.h"
#include "search/state.h"
#include "search/tt.h"
#include "support/position_support.h"

namespace {

constexpr const char* ITALIAN = "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4";

// Fail-soft inside, fail-hard at the root: the cut-off returns beta itself
// and marks the cutting move in the history tables.
TEST(Root, CutOffReturnsBetaAndRecordsHistory) {
  Table t;
  ASSERT_TRUE(SetFen(t, "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1"));
  ResetSearchState();
  MoveList roots;
  LegalRoots(t, roots);
  ply = 0;
  follow_pv = 1;
  const int32_t depth = 2;
  EXPECT_EQ(t.RootSearch(depth, -10, 10, roots), 10);
  int cut = 0;
  for (int i = 1; i <= roots.count && !cut; ++i)
    if (root_scores[i] >= 10) cut = i;
  ASSERT_NE(cut, 0);
  const Move& m = roots.moves[cut];
  EXPECT_EQ(cutoff_history[m.posFrom][m.posTo], HISTORY_BASE - ROOT_HISTORY_FACTOR * depth);
  EXPECT_GE(improve_history[m.posFrom][m.posTo], ROOT_HISTORY_FACTOR * depth);
  EXPECT_EQ(ply, 0);
}

// The root neither reads nor fills the transposition table.
TEST(Root, RootPositionIsNotStored) {
  Table t;
  ASSERT_TRUE(SetFen(t, ITALIAN));
  ResetSearchState();
  MoveList roots;
  LegalRoots(t, roots);
  SearchIteration(t, 3, roots);
  const HashEntry& e = HashSlot(t.hash_index);
  EXPECT_FALSE(e.lock == t.hash_lock && e.side == t.side);
}

// Every iteration's line is playable, starts with the move sorted first,
// and the root is left as it was.
TEST(Root, LinesAreLegalAtEveryDepth) {
  for (const char* fen : {ITALIAN, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                          "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1"}) {
    Table t;
    ASSERT_TRUE(SetFen(t, fen));
    const Table saved = t;
    ResetSearchState();
    MoveList roots;
    for (int depth = 1; depth <= 4; ++depth) {
      const FixedDepthResult r = SearchFixedDepth(t, depth, roots);
      const std::vector<Move> line = RootLine();
      ASSERT_FALSE(line.empty()) << fen << " depth " << depth;
      EXPECT_EQ(line[0], r.best) << fen << " depth " << depth;
      EXPECT_EQ(CheckLineLegal(t, line), "") << fen << " depth " << depth;
      EXPECT_EQ(ply, 0);
    }
    EXPECT_EQ(std::memcmp(&t, &saved, sizeof t), 0);
  }
}

// The same search from the same state counts the same nodes and ends with
// the same result.
TEST(Root, FixedDepthIsRepeatable) {
  Table t;
  ASSERT_TRUE(SetFen(t, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"));
  FixedDepthResult first{}, again{};
  MoveList roots;
  ResetSearchState();
  first = SearchFixedDepth(t, 4, roots);
  ResetSearchState();
  again = SearchFixedDepth(t, 4, roots);
  EXPECT_EQ(first.nodes, again.nodes);
  EXPECT_EQ(first.score, again.score);
  EXPECT_EQ(first.best, again.best);
}

}  // namespace
