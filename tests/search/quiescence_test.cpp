// The capture search: stand pat, captures only, mates in check, fail-hard
// at beta.
#include <gtest/gtest.h>

#include <cstring>

#include "board/attacks.h"
#include "search/search.h"
#include "search/search_support.h"
#include "search/state.h"
#include "support/position_support.h"

namespace {

// The static value reaches beta, so the node stands pat. One node is counted, and it returns
// Evaluate's own value at the same window rather than beta.
TEST(Quiescence, StandPatAtBetaReturnsTheStaticValue) {
  for (const char* fen : {"r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4",
                          "rnbqkbnr/ppp2ppp/3p4/1B2p3/4P3/8/PPPP1PPP/RNBQK1NR b KQkq - 1 3"}) {
    Table t;
    ASSERT_TRUE(SetFen(t, fen));
    ResetSearchState();
    const int32_t e = t.Evaluate(-INFINITY_SCORE, INFINITY_SCORE);
    // The window's top sits at the full-window value: e = 35 gives the window (15, 35).
    const int32_t alpha = e - 20, beta = e;
    const int32_t expected = t.Evaluate(alpha, beta);
    ASSERT_GE(expected, beta);
    EXPECT_EQ(t.Quiescence(alpha, beta), expected) << fen;
    EXPECT_EQ(TotalNodes, 1u) << fen;
  }
}

TEST(Quiescence, QuietPositionIsTheLargerOfAlphaAndStatic) {
  Table t;
  ASSERT_TRUE(SetFen(t, "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1"));
  ResetSearchState();
  const int32_t e = t.Evaluate(-INFINITY_SCORE, INFINITY_SCORE);
  EXPECT_EQ(t.Quiescence(e - 100, e + 100), e);
  EXPECT_EQ(TotalNodes, 1u);
  // With alpha above the static value and no capture to raise it, alpha itself comes back: e + 10.
  EXPECT_EQ(t.Quiescence(e + 10, e + 100), e + 10);
}

TEST(Quiescence, MatedInCheck) {
  Table t;
  ASSERT_TRUE(SetFen(t, "R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1"));
  ResetSearchState();
  for (int32_t p : {0, 7}) {
    ply = p;
    // The mated score rises with ply: -MATE_SCORE at ply 0 and 7 - MATE_SCORE at ply 7, so a
    // nearer mate scores lower for the mated side.
    EXPECT_EQ(t.Quiescence(-100000, 100000), p - MATE_SCORE);
  }
}

// The mating capture is worth far more than beta; the node answers beta.
TEST(Quiescence, CaptureReachingBetaReturnsBeta) {
  Table t;
  ASSERT_TRUE(SetFen(t, "r6k/6pp/8/8/8/8/8/R6K w - - 0 1"));
  const Table saved = t;
  ResetSearchState();
  EXPECT_EQ(t.Quiescence(-100000, 100000), 100000);
  // The capture was taken back: the Table matches its copy byte for byte and ply is back at 0.
  EXPECT_EQ(std::memcmp(&t, &saved, sizeof t), 0);
  EXPECT_EQ(ply, 0);
}

// The line of a quiescence node is the capture that raised alpha.
TEST(Quiescence, LineOfTheRaisingCapture) {
  Table t;
  ASSERT_TRUE(SetFen(t, "r6k/6pp/8/8/8/8/8/R6K w - - 0 1"));
  ResetSearchState();
  length_vetka[0] = 0;
  // In a full window the mate by a1a8 one ply down scores MATE_SCORE - 1, and row 0 holds just
  // that capture.
  EXPECT_EQ(t.Quiescence(-INFINITY_SCORE, INFINITY_SCORE), MATE_SCORE - 1);
  ASSERT_EQ(length_vetka[0], 1);
  EXPECT_EQ(MoveText(vetka[0][0]), "a1a8");
}

}  // namespace
