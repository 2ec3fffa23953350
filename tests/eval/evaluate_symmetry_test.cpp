#include <gtest/gtest.h>

#include <string>

#include "eval/eval_support.h"

namespace {

// Positions reaching every term: pawn structures, outposts, trapped bishops
// (one side at a time), open files, the seventh rank, queens near and far,
// both shelters and centre kings, bishop pairs, lone minors and bare kings.
const char* const POSITIONS[] = {
    "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq -",
    "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq -",
    "r1bq1rk1/pp2ppbp/2np1np1/8/3NP3/2N1BP2/PPPQ2PP/R3KB1R w KQ -",
    "r2q1rk1/1b2bppp/p2ppn2/1p6/3NP3/1BN1B3/PPP2PPP/R2Q1RK1 w - -",
    "2kr3r/ppp2ppp/2n1bn2/2b1p3/4P3/2NB1N2/PPP2PPP/R1B2RK1 b - -",
    "r4rk1/pp3ppp/2p5/3pP3/3P4/2P5/P4PPP/R4RK1 w - -",
    "6k1/5ppp/8/8/8/8/5PPP/6K1 w - -",
    "8/5pk1/6p1/2p5/1pP1P3/1P3K2/8/8 b - -",
    "4k3/1p3ppp/p7/P2P4/8/6P1/5P1P/4K3 w - -",
    "8/8/3k4/3p4/3P4/3K4/8/8 w - -",
    "8/P7/8/8/8/8/7p/K6k w - -",
    "4k3/pp1p1ppp/8/2p5/8/4P3/PPP2PPP/4K3 b - -",
    "4k3/8/6p1/8/8/6P1/7b/4K3 w - -",
    "4k3/1p6/p7/8/8/1P6/b7/4K3 b - -",
    "r3k2r/1R6/8/8/8/8/6r1/R3K3 w - -",
    "4k3/8/8/3N4/4P3/8/8/4K3 w - -",
    "4k3/3p4/8/2n5/8/8/3P4/4K3 w - -",
    "3qk3/8/8/8/8/8/2Q2P1P/5RK1 w - -",
    "6kr/5p1p/3q2p1/7Q/8/1PP5/P1P5/RK6 b - -",
    "1k1r4/pbp5/1p6/8/8/8/P4PPP/2Q3K1 w - -",
    "r3k3/8/8/8/8/5B1B/8/R4BKB w - -",
    "r1q4k/8/8/8/8/8/1N6/4K3 w - -",
    "4k3/8/8/8/8/8/8/2B1KB2 b - -",
    "2b1kb2/8/8/8/8/8/8/4K3 w - -",
    "4k3/8/8/8/8/8/8/RNB1K3 w - -",
    "4k1n1/8/8/8/8/8/8/1NB1K3 b - -",
    "4k3/8/8/8/8/4B3/8/2B1K3 w - -",
    "1n2k1n1/8/8/8/8/8/8/4K3 b - -",
    "8/8/4k3/8/8/4K3/8/4R3 b - -",
    "2kr1b1r/ppp1qppp/2n5/3pPb2/3P4/2PB1N2/PP3PPP/RN1QK2R w KQ -",
    "r1b2rk1/ppq1bppp/2n1pn2/3p4/2PP4/P1N1PN2/1PQ2PPP/R1B1KB1R b KQ -",
    "8/2k5/2p1p3/1pPpP3/1P1P4/2K5/8/8 w - -",
};

TEST(EvaluateSymmetry, PositionAndColourMirrorScoreTheSame) {
  for (const char* fen : POSITIONS) {
    const std::string mirror = MirrorFen(fen);
    EXPECT_EQ(EvalFen(fen), EvalFen(mirror)) << fen << " / " << mirror;
  }
}

TEST(EvaluateSymmetry, MirrorOfTheMirrorIsTheOriginal) {
  // Guards the helper: a broken mirror would make the test above vacuous.
  EXPECT_EQ(MirrorFen("4k3/8/6p1/8/8/6P1/7b/4K3 w - -"), "4k3/7B/6p1/8/8/6P1/8/4K3 b - -");
  for (const char* fen : POSITIONS) {
    std::string placement = fen;
    placement = placement.substr(0, placement.find(' '));
    const std::string twice = MirrorFen(MirrorFen(fen));
    EXPECT_EQ(twice.substr(0, twice.find(' ')), placement) << fen;
  }
}

TEST(EvaluateSymmetry, PositionsAreNotAllLevel) {
  int nonzero = 0;
  for (const char* fen : POSITIONS) nonzero += EvalFen(fen) != 0;
  EXPECT_GE(nonzero, 25);
}

}  // namespace
