// Where a stored bound answers a node: the alpha-beta node and the capture
// search each return a stored score, before any child, only when its bound
// lies on the right side of the window, and only from a deep enough entry.
#include <gtest/gtest.h>

#include "search/search.h"
#include "search/search_support.h"
#include "search/state.h"
#include "search/tt.h"
#include "support/position_support.h"

namespace {

// Captures for the side to move, so an unanswered capture search searches
// children too; more men than any tablebase holds.
constexpr const char* POSITION = "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP2BPPP/R2QKB1R w KQ - 0 8";

// Below the futility iteration, so an unanswered node always counts a child.
constexpr int32_t NODE_DEPTH = 2;
constexpr int32_t WINDOW = 50;  // wide enough that the rows' scores stay apart

enum class Edge { ALPHA, BETA };

struct Row {
  uint8_t bound;
  Edge edge;
  int32_t offset;  // the stored score, from the node's alpha or beta
  int8_t depth;    // of the entry
  bool node_answered;
  bool capture_answered;
};

constexpr Row ROWS[] = {
    // An exact score answers wherever it lies.
    {BOUND_EXACT, Edge::ALPHA, -1, NODE_DEPTH, true, true},
    {BOUND_EXACT, Edge::ALPHA, 0, NODE_DEPTH, true, true},
    {BOUND_EXACT, Edge::ALPHA, +1, NODE_DEPTH, true, true},
    {BOUND_EXACT, Edge::BETA, -1, NODE_DEPTH, true, true},
    {BOUND_EXACT, Edge::BETA, 0, NODE_DEPTH, true, true},
    {BOUND_EXACT, Edge::BETA, +1, NODE_DEPTH, true, true},
    // A lower bound only from beta up.
    {BOUND_LOWER, Edge::ALPHA, -1, NODE_DEPTH, false, false},
    {BOUND_LOWER, Edge::ALPHA, 0, NODE_DEPTH, false, false},
    {BOUND_LOWER, Edge::ALPHA, +1, NODE_DEPTH, false, false},
    {BOUND_LOWER, Edge::BETA, -1, NODE_DEPTH, false, false},
    {BOUND_LOWER, Edge::BETA, 0, NODE_DEPTH, true, true},
    {BOUND_LOWER, Edge::BETA, +1, NODE_DEPTH, true, true},
    // An upper bound only from alpha down.
    {BOUND_UPPER, Edge::ALPHA, -1, NODE_DEPTH, true, true},
    {BOUND_UPPER, Edge::ALPHA, 0, NODE_DEPTH, true, true},
    {BOUND_UPPER, Edge::ALPHA, +1, NODE_DEPTH, false, false},
    {BOUND_UPPER, Edge::BETA, -1, NODE_DEPTH, false, false},
    {BOUND_UPPER, Edge::BETA, 0, NODE_DEPTH, false, false},
    {BOUND_UPPER, Edge::BETA, +1, NODE_DEPTH, false, false},
    // A shallower entry answers no alpha-beta node; the capture search
    // takes any entry of a real search depth.
    {BOUND_EXACT, Edge::ALPHA, +1, NODE_DEPTH - 1, false, true},
    {BOUND_LOWER, Edge::BETA, 0, NODE_DEPTH - 1, false, true},
    {BOUND_UPPER, Edge::ALPHA, 0, NODE_DEPTH - 1, false, true},
    {BOUND_EXACT, Edge::ALPHA, +1, 0, false, false},
    {BOUND_LOWER, Edge::BETA, +1, 0, false, false},
    {BOUND_UPPER, Edge::ALPHA, -1, 0, false, false},
};

const char* BoundName(uint8_t bound) {
  return bound == BOUND_EXACT ? "exact" : bound == BOUND_LOWER ? "lower" : "upper";
}

// The node's window as the probe sees it, and the window it is called with.
struct Window {
  const char* what;
  int32_t call_alpha, call_beta;
  int32_t alpha, beta;  // at the probe
};

// Runs one kind of node over every row and checks that it was answered,
// with the stored score and no child counted, exactly where the row says.
template <typename Search>
void CheckRows(Table& t, const Window& w, bool Row::*answered, Search search) {
  for (const Row& r : ROWS) {
    ResetSearchState();
    ply = 3;
    follow_pv = 0;
    const int32_t score = (r.edge == Edge::ALPHA ? w.alpha : w.beta) + r.offset;
    HashSlot(t.hash_index) = HashEntry{t.hash_lock, score, r.depth, r.bound, 0, 0, 0, 0, 0, hash_age};
    const int32_t got = search(t, w.call_alpha, w.call_beta);
    const std::string what = std::string(w.what) + ", " + BoundName(r.bound) + " bound at " +
                             (r.edge == Edge::ALPHA ? "alpha" : "beta") + (r.offset >= 0 ? "+" : "") +
                             std::to_string(r.offset) + ", depth " +
                             std::to_string(r.depth);
    if (r.*answered) {
      EXPECT_EQ(got, score) << what;
      EXPECT_EQ(TotalNodes, 1u) << what;
    } else {
      EXPECT_GT(TotalNodes, 1u) << what << ": searched no child";
    }
  }
}

TEST(StoredBound, AnswersTheNodeOnlyOnItsSideOfTheWindow) {
  Table t;
  ASSERT_TRUE(SetFen(t, POSITION));
  ResetSearchState();
  const int32_t stand_pat = t.Evaluate(-INFINITY_SCORE, INFINITY_SCORE);

  const int32_t alpha = stand_pat + 2 * WINDOW;
  const Window node{"alpha-beta node", alpha, alpha + WINDOW, alpha, alpha + WINDOW};
  CheckRows(t, node, &Row::node_answered,
            [](Table& p, int32_t a, int32_t b) { return p.AlphaBeta(NODE_DEPTH, a, b); });

  // The capture search probes after standing pat: a static value below the
  // window leaves alpha as it came, one inside it raises alpha to itself.
  const Window below{"capture search, static value below alpha", alpha, alpha + WINDOW, alpha, alpha + WINDOW};
  const Window inside{"capture search, static value inside the window", stand_pat - WINDOW, stand_pat + WINDOW,
                      stand_pat, stand_pat + WINDOW};
  for (const Window& w : {below, inside})
    CheckRows(t, w, &Row::capture_answered, [](Table& p, int32_t a, int32_t b) { return p.Quiescence(a, b); });
  ClearHashTable();
}

}  // namespace
