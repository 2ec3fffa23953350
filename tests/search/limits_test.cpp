// The ply limit, depths beyond the stored depth's range, full move lists.
#include <gtest/gtest.h>

#include <cstring>

#include "board/attacks.h"
#include "board/movegen.h"
#include "game/globals.h"
#include "search/driver.h"
#include "search/search.h"
#include "search/search_support.h"
#include "search/state.h"
#include "search/tt.h"
#include "support/position_support.h"

namespace {

bool SamePosition(const Table& a, const Table& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Not in check; the only capture is Rxa8, which mates.
constexpr const char* CAPTURE_MATES = "r6k/6pp/8/8/8/8/8/R6K w - - 0 1";

TEST(PlyLimit, QuiescenceAtTheLastPlyValuesTheMoveForTheMover) {
  Table t;
  ASSERT_TRUE(SetFen(t, CAPTURE_MATES));
  const Table saved = t;
  ResetSearchState();
  const int32_t stand = t.Evaluate(-INFINITY_SCORE, INFINITY_SCORE);
  Table after = t;
  after.DoMove(SQ_A1, SQ_A8, 0);  // side still the mover
  const int32_t expected = after.Evaluate(stand, INFINITY_SCORE);

  ply = PLY_LIMIT - 1;
  EXPECT_EQ(t.Quiescence(-INFINITY_SCORE, INFINITY_SCORE), expected);
  EXPECT_EQ(ply, PLY_LIMIT - 1);
  EXPECT_TRUE(SamePosition(t, saved));
  EXPECT_EQ(TotalNodes, 1u);
}

TEST(PlyLimit, AlphaBetaAtTheLimitIsQuiescence) {
  Table t;
  ASSERT_TRUE(SetFen(t, "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4"));
  ResetSearchState();
  ply = PLY_LIMIT;
  const int32_t q = t.Quiescence(-300, 300);
  const u32 q_nodes = TotalNodes;
  ResetSearchState();
  ply = PLY_LIMIT;
  EXPECT_EQ(t.AlphaBeta(6, -300, 300), q);
  EXPECT_EQ(TotalNodes, q_nodes);
  EXPECT_EQ(ply, PLY_LIMIT);
}

// Nodes just short of the limit search on, and every row written stays in the table.
TEST(PlyLimit, DeepNodesStayInsideTheLineTable) {
  Table t;
  ASSERT_TRUE(SetFen(t, "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4"));
  const Table saved = t;
  for (int32_t p = PLY_LIMIT - 4; p <= PLY_LIMIT; ++p) {
    ResetSearchState();
    depth_iter = 4;
    ply = p;
    t.AlphaBeta(4, -INFINITY_SCORE, INFINITY_SCORE);
    EXPECT_EQ(ply, p);
    EXPECT_TRUE(SamePosition(t, saved));
    EXPECT_LE(length_vetka[p], MAX_PLY);
    EXPECT_GE(length_vetka[p], p);
  }
}

// A long forced line of checks (perpetual) reaches deep plies through the
// check extension.
TEST(PlyLimit, CheckExtensionsNearTheLimit) {
  Table t;
  ASSERT_TRUE(SetFen(t, "3q2k1/5ppp/8/8/8/8/5PPP/3Q2K1 w - - 0 1"));
  const Table saved = t;
  ResetSearchState();
  depth_iter = 3;
  ply = PLY_LIMIT - 6;
  t.AlphaBeta(3, -INFINITY_SCORE, INFINITY_SCORE);
  EXPECT_EQ(ply, PLY_LIMIT - 6);
  EXPECT_TRUE(SamePosition(t, saved));
}

// The stored depth saturates; a deeper probe must not take it as deep enough.
TEST(StoredDepthRange, DepthAboveTheEntryRange) {
  Table t;
  ASSERT_TRUE(SetFen(t, CAPTURE_MATES));
  ResetSearchState();
  ply = 1;
  depth_iter = 200;
  EXPECT_EQ(t.AlphaBeta(200, 0, 1), MATE_SCORE - 2);
  EXPECT_EQ(TotalNodes, 2u);
  const HashEntry& e = HashSlot(t.hash_index);
  ASSERT_EQ(e.lock, t.hash_lock);
  EXPECT_EQ(e.depth, 127);
  EXPECT_EQ(e.bound, BOUND_LOWER);

  // Deeper than what the entry can claim: searched again.
  EXPECT_EQ(t.AlphaBeta(200, 0, 1), MATE_SCORE - 2);
  EXPECT_EQ(TotalNodes, 4u);
  // Within the range: answered from the table.
  EXPECT_EQ(t.AlphaBeta(100, 0, 1), MATE_SCORE - 2);
  EXPECT_EQ(TotalNodes, 5u);
}

// The longest move lists that positions give, for the mover and for the
// reply: every list, key and root score stays inside its table.
TEST(FullLists, LongestListsSearchCleanly) {
  struct {
    const char* fen;
    int depth;
  } cases[] = {
      {"R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1", 3},
      {"Kbnn1kb1/PP1q4/q4q2/2q4q/4q3/1q4q1/3q4/r6r b - - 0 1", 3},
  };
  for (const auto& c : cases) {
    Table t;
    ASSERT_TRUE(SetFen(t, c.fen));
    const Table saved = t;
    const bool mate_in_one = ForcesMate(t, 1);
    ResetSearchState();
    MoveList roots;
    const FixedDepthResult r = SearchFixedDepth(t, c.depth, roots);
    EXPECT_GT(roots.count, 150) << c.fen;
    EXPECT_EQ(r.score == MATE_SCORE - 1, mate_in_one) << c.fen;
    EXPECT_EQ(CheckLineLegal(t, RootLine()), "") << c.fen;
    EXPECT_TRUE(SamePosition(t, saved)) << c.fen;
  }
}

}  // namespace
