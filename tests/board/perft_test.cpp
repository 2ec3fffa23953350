/*
 * Checks move generation by perft, the count of leaf positions a fixed number of plies below a FEN
 * position. PerftCount also demands that Perft leaves the Table byte for byte unchanged, so every
 * move made in the search must be fully undone. Reference cases come from a shared file, split by
 * leaf count into a fast suite and a SlowPerft suite.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/movegen.h"
#include "support/position_support.h"

namespace {

u64 PerftCount(const std::string& fen, int depth) {
  Table t;
  EXPECT_TRUE(SetFen(t, fen)) << fen;
  const Table before = t;
  const u64 leaves = t.Perft(depth);
  // memcmp covers the whole struct, hash fields and bookkeeping included, not only the board.
  EXPECT_EQ(0, std::memcmp(&before, &t, sizeof t)) << "perft changed the position: " << fen;
  return leaves;
}

struct PerftCase {
  std::string fen;
  int depth;
  uint64_t nodes;
};

// Every "FEN ;D1 n ;D2 n ..." line of the shared reference file, up to
// max_nodes leaves per case.
std::vector<PerftCase> ReferenceCases(uint64_t min_nodes, uint64_t max_nodes) {
  std::vector<PerftCase> cases;
  std::ifstream in(PERFT_REFERENCE_FILE);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream parts(line);
    std::string fen, field;
    std::getline(parts, fen, ';');
    // The FEN is the text before the first ';'. Each later field such as " D2 400" yields one case
    // when both numbers parse and the leaf count lies in the inclusive range; any other field is
    // skipped.
    while (std::getline(parts, field, ';')) {
      int depth;
      unsigned long long nodes;
      if (std::sscanf(field.c_str(), " D%d %llu", &depth, &nodes) == 2 && nodes >= min_nodes && nodes <= max_nodes)
        cases.push_back({fen, depth, nodes});
    }
  }
  return cases;
}

TEST(Perft, ReferencePositionsToAMillionLeaves) {
  const auto cases = ReferenceCases(0, 1000000);
  // A missing file gives an empty list, which only this size check reports.
  ASSERT_GE(cases.size(), 40u) << "reference file not found: " << PERFT_REFERENCE_FILE;
  for (const auto& c : cases) EXPECT_EQ(PerftCount(c.fen, c.depth), c.nodes) << c.fen << " depth " << c.depth;
}

// Depth zero counts the root as one leaf. A side with no legal move, mated or stalemated, yields
// zero at every depth from one.
TEST(Perft, ZeroDepthCountsOneAndMatesCountNone) {
  EXPECT_EQ(PerftCount("4k3/8/8/8/8/8/8/4K3 w - -", 0), 1u);
  // Fool's mate: White is mated, stalemate: Black has no move.
  EXPECT_EQ(PerftCount("rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq -", 1), 0u);
  EXPECT_EQ(PerftCount("rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq -", 3), 0u);
  EXPECT_EQ(PerftCount("7k/5Q2/6K1/8/8/8/8/8 b - -", 2), 0u);
}

TEST(Perft, EnPassantThatExposesTheKingIsNotCounted) {
  // c5xd6 opens the bishop's diagonal onto b3; b5xc6 empties the king's rank.
  Table t;
  ASSERT_TRUE(SetFen(t, "8/5b1k/8/2Pp4/8/1K6/8/8 w - d6"));
  MoveList list;
  LegalMovesInto(t, list);
  EXPECT_EQ(MovesText(list).find("c5d6"), std::string::npos);
  // Perft(1) must equal the length of the legal move list, so both rest on the same generator.
  EXPECT_EQ(t.Perft(1), u64(list.count));

  ASSERT_TRUE(SetFen(t, "8/8/8/KPp4r/8/8/8/7k w - c6"));
  LegalMovesInto(t, list);
  EXPECT_EQ(MovesText(list).find("b5c6"), std::string::npos);
  EXPECT_EQ(t.Perft(1), u64(list.count));
}

// The published deep counts: minutes in a plain build, so Release only.
TEST(SlowPerft, PublishedDeepCounts) {
  EXPECT_EQ(PerftCount("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", 6), 119060324u);
  EXPECT_EQ(PerftCount("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", 5), 193690690u);
  EXPECT_EQ(PerftCount("8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -", 7), 178633661u);
}

TEST(SlowPerft, ReferencePositionsToTwoHundredMillionLeaves) {
  // The lower bound is one above the fast test's upper bound, so no case runs in both suites.
  for (const auto& c : ReferenceCases(1000001, 200000000))
    EXPECT_EQ(PerftCount(c.fen, c.depth), c.nodes) << c.fen << " depth " << c.depth;
}

}  // namespace
