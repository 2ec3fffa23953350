// The horizon, futility and the null move, seen from one node.
#include <gtest/gtest.h>

#include "board/attacks.h"
#include "board/squares.h"
#include "game/globals.h"
#include "search/search.h"
#include "search/search_support.h"
#include "search/state.h"
#include "search/tt.h"
#include "support/position_support.h"

namespace {

// White is far ahead with pawns only, so no null move is tried.
constexpr const char* PAWNS_AHEAD = "4k3/8/8/8/8/8/PPPPPPPP/4K3 w - - 0 1";

TEST(Horizon, QuietNodeAtDepthZeroIsQuiescence) {
  Table t;
  ASSERT_TRUE(SetFen(t, "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4"));
  for (int32_t d : {0, -1}) {
    ResetSearchState();
    ply = 3;
    const int32_t q = t.Quiescence(-200, 200);
    const u32 nodes = TotalNodes;
    ResetSearchState();
    ply = 3;
    EXPECT_EQ(t.AlphaBeta(d, -200, 200), q);
    EXPECT_EQ(TotalNodes, nodes);
  }
}

// In check the node searches its evasions instead of standing pat, so a
// mate shows even where the static value would have reached beta.
TEST(Horizon, NodeInCheckAtDepthZeroSearchesEvasions) {
  Table t;
  ASSERT_TRUE(SetFen(t, "R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1"));
  ResetSearchState();
  ply = 1;
  const int32_t low_beta = -MATE_SCORE - 1000;
  EXPECT_EQ(t.AlphaBeta(0, low_beta - 1, low_beta), MatedScore(1));
  ResetSearchState();
  ply = 1;
  EXPECT_NE(t.Quiescence(low_beta - 1, low_beta), MatedScore(1));
}

TEST(Futility, OnlyFromTheThirdIteration) {
  Table t;
  ASSERT_TRUE(SetFen(t, PAWNS_AHEAD));
  ResetSearchState();
  const int32_t beta = t.Evaluate(-INFINITY_SCORE, INFINITY_SCORE) - 1000;
  ASSERT_LT(t.CountPieces(t.side), 2);
  struct {
    int32_t iteration;
    int32_t depth;
    bool pruned;
  } cases[] = {{1, 1, false}, {2, 2, false}, {3, 1, true}, {3, 2, true}, {3, 3, false}, {6, 2, true}};
  for (const auto& c : cases) {
    ResetSearchState();
    depth_iter = c.iteration;
    ply = 3;
    const int32_t s = t.AlphaBeta(c.depth, beta - 1, beta);
    EXPECT_EQ(TotalNodes == 1, c.pruned) << c.iteration << " " << c.depth;
    if (c.pruned) {
      EXPECT_EQ(s, beta);
    }
  }
}

TEST(Futility, NotAfterACaptureNorInCheck) {
  Table t;
  ASSERT_TRUE(SetFen(t, PAWNS_AHEAD));
  ResetSearchState();
  const int32_t beta = t.Evaluate(-INFINITY_SCORE, INFINITY_SCORE) - 1000;
  t.was_capture = 1;
  depth_iter = 4;
  ply = 3;
  t.AlphaBeta(1, beta - 1, beta);
  EXPECT_GT(TotalNodes, 1u);

  // Mated: a node in check searches its evasions at every depth futility
  // covers, however far its static value is above beta, and finds the mate.
  ASSERT_TRUE(SetFen(t, "R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1"));
  ResetSearchState();
  ASSERT_TRUE(InCheck(t, t.side));
  const int32_t mated_beta = t.Evaluate(-INFINITY_SCORE, INFINITY_SCORE) - 1000;
  ASSERT_GT(mated_beta, MatedScore(3));
  for (int32_t d = 0; d <= FUTILITY_MAX_DEPTH; ++d) {
    ResetSearchState();
    depth_iter = 4;
    ply = 3;
    EXPECT_EQ(t.AlphaBeta(d, mated_beta - 1, mated_beta), MatedScore(3)) << d;
  }
}

// With pieces on the board and the static value far above beta, the null
// move answers at once with beta itself.
TEST(NullMove, CutOffReturnsBeta) {
  Table t;
  ASSERT_TRUE(SetFen(t, "4k3/pppp4/8/8/8/8/PPPP4/1N2K1N1 w - - 0 1"));
  ResetSearchState();
  const int32_t beta = t.Evaluate(-INFINITY_SCORE, INFINITY_SCORE) - 400;
  ASSERT_LT(beta, NULL_MOVE_BETA_LIMIT);
  depth_iter = 2;
  ply = 3;
  EXPECT_EQ(t.AlphaBeta(2, beta - 1, beta), beta);
  // The null move's own search stood pat: the node made no move of its own.
  EXPECT_LE(TotalNodes, 3u);
}

// After a capture the null move is not tried: the node searches its own
// moves and stores its cut-off, where the null move returns beta itself and
// stores nothing. The same position, reached by a quiet move, shows the cut.
TEST(NullMove, NotAfterACapture) {
  Table t;
  ASSERT_TRUE(SetFen(t, "4k3/pppP4/8/8/8/8/PPPP4/1N2K1N1 b - - 0 1"));
  ResetSearchState();
  UndoRecord rec;
  t.MakeMove(SquareFromName("e8"), SquareFromName("d7"), 0, rec);
  t.side ^= 1;
  ASSERT_EQ(t.was_capture, 1);
  ASSERT_FALSE(InCheck(t, t.side));
  ASSERT_GE(t.CountPieces(t.side), NULL_MOVE_MIN_PIECES);
  const int32_t beta = t.Evaluate(-INFINITY_SCORE, INFINITY_SCORE) - 400;
  ASSERT_LT(beta, NULL_MOVE_BETA_LIMIT);
  const int32_t depth = 2;

  for (int32_t was_capture : {0, 1}) {
    ResetSearchState();
    // Futility, which would cut the same node, waits for the third iteration.
    depth_iter = 2;
    ply = 3;
    t.was_capture = was_capture;
    const int32_t s = t.AlphaBeta(depth, beta - 1, beta);
    const HashEntry& e = HashSlot(t.hash_index);
    const bool stored = e.lock == t.hash_lock && e.side == t.side && e.age == hash_age;
    if (was_capture == 0) {
      EXPECT_EQ(s, beta);
      EXPECT_FALSE(stored);
      EXPECT_LE(TotalNodes, 3u);
    } else {
      EXPECT_GT(TotalNodes, 3u);
      EXPECT_GE(s, beta);
      EXPECT_TRUE(stored);
      if (stored) {
        EXPECT_EQ(e.depth, depth);
        EXPECT_EQ(e.bound, BOUND_LOWER);
        EXPECT_EQ(e.score, s);
      }
    }
  }
}

}  // namespace
