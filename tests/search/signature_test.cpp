// The search's signature: node counts of fixed-depth searches over a set of
// positions. Any change to move generation, ordering, pruning, extensions,
// the transposition table or the evaluation shows up here first.
//
// When such a change is intended, refresh the numbers: run
//   vellora_tests --gtest_filter=SearchSignature.*
// and copy each reported count (and the total) into SIGNATURE.
#include <gtest/gtest.h>

#include "search/driver.h"
#include "search/search_support.h"
#include "support/position_support.h"

namespace {

struct SignatureCase {
  const char* fen;
  int depth;
  u32 nodes;
};

const SignatureCase SIGNATURE[] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 6, 25706},
    {"r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4", 5, 24179},
    {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 5, 155286},
    {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 7, 48527},
    {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 5, 26515},
    {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 5, 13403},
    {"r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP2BPPP/R2QKB1R w KQ - 0 8", 5, 89979},
    {"2r3k1/pp3ppp/4p3/3pP3/3P4/P4N2/1P3PPP/2R3K1 b - - 0 25", 6, 1432},
    {"8/8/4k3/3p4/3P4/4K3/8/8 w - - 0 1", 9, 9654},
    {"r2qkb1r/pp2nppp/3p4/2pNN1B1/2BnP3/3P4/PPP2PPP/R2bK2R w KQkq - 1 0", 5, 9455},
};
constexpr unsigned long SIGNATURE_TOTAL = 404136;

TEST(SearchSignature, NodeCountsOfFixedDepthSearches) {
  unsigned long total = 0;
  for (const SignatureCase& c : SIGNATURE) {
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
