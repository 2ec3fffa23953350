// The search's signature: node counts of fixed-depth searches over a set of
// positions. Any change to move generation, ordering, pruning, extensions,
// the transposition table or the evaluation shows up here first.
//
// When such a change is intended, refresh the numbers: run
//   vellora_tests --gtest_filter=SearchSignature.*
// and copy each reported count into SIGNATURE_POSITIONS
// (support/signature_positions.h) and the total into SIGNATURE_TOTAL.
#include <gtest/gtest.h>

#include "search/driver.h"
#include "search/search_support.h"
#include "support/position_support.h"
#include "support/signature_positions.h"

namespace {

constexpr unsigned long SIGNATURE_TOTAL = 404136;

TEST(SearchSignature, NodeCountsOfFixedDepthSearches) {
  unsigned long total = 0;
  for (const SignaturePosition& c : SIGNATURE_POSITIONS) {
    Table t;
    ASSERT_TRUE(SetFen(t, c.fen));
    ResetSearchState();
    MoveList roots;
    const FixedDepthResult r = SearchFixedDepth(t, c.depth, roots);
    EXPECT_EQ(r.nodes, c.nodes) << c.fen << " depth " << c.depth;
    total += r.nodes;
  }
  EXPECT_EQ(total, SIGNATURE_TOTAL);
}

}  // namespace
