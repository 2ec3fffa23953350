// The stored move of a shallower entry goes first only while the entry is
// close enough in depth; an entry as deep as the node gives no move.
#include <gtest/gtest.h>

#include "search/search.h"
#include "search/search_support.h"
#include "search/state.h"
#include "search/tt.h"
#include "support/position_support.h"

namespace {

// Pawns only: no null move, and every quiet move has the same key, so
// without a stored move the first generated move is searched first.
constexpr const char* PAWNS = "4k3/8/8/8/8/8/PPPPPPPP/4K3 w - - 0 1";

TEST(HashMove, DepthGapOnEachSideOfItsLimits) {
  constexpr int32_t DEPTH = 5;
  struct {
    int32_t gap;
    const char* first;
  } cases[] = {{0, "a2a4"}, {1, "h2h4"}, {3, "h2h4"}, {4, "a2a4"}};
  Table t;
  ASSERT_TRUE(SetFen(t, PAWNS));
  for (const auto& c : cases) {
    ResetSearchState();
    depth_iter = 1;
    ply = 3;
    follow_pv = 0;
    // An upper bound far above the window settles nothing. It is of an
    // earlier search, so that the node's own store replaces it.
    const char earlier = hash_age == '1' ? '0' : '1';
    // Its move, h2h4, is generated late.
    const auto depth = static_cast<int8_t>(DEPTH - c.gap);
    HashSlot(t.hash_index) = HashEntry{t.hash_lock, 30000, depth, BOUND_UPPER, 0, 1, 88, 68, 0, earlier};
    // Every move reaches beta, so the first one searched cuts and is stored.
    const int32_t beta = -MATE_SCORE;
    EXPECT_GE(t.AlphaBeta(DEPTH, -INFINITY_SCORE, beta), beta) << c.gap;
    const HashEntry& e = HashSlot(t.hash_index);
    ASSERT_EQ(e.lock, t.hash_lock);
    EXPECT_EQ(e.age, hash_age);
    EXPECT_EQ(e.depth, DEPTH);
    EXPECT_EQ(e.bound, BOUND_LOWER);
    ASSERT_EQ(e.has_move, 1);
    EXPECT_EQ(MoveText(Move{e.from, e.to, e.promo}), c.first) << "gap " << c.gap;
  }
}

}  // namespace
