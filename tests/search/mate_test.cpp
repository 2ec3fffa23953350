// Mates, stalemates and the line the search reports, against a brute-force
// mate finder that shares nothing with the search.
#include <gtest/gtest.h>

#include "board/attacks.h"
#include "search/driver.h"
#include "search/search.h"
#include "search/search_support.h"
#include "search/state.h"
#include "support/position_support.h"

namespace {

struct MateCase {
  const char* fen;
  int moves;  // mate in this many of the winner's moves
};

// White and Black to move, few and many men, quiet and capturing keys.
const MateCase MATES[] = {
    {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", 1},
    {"r5k1/8/8/8/8/8/5PPP/6K1 b - - 0 1", 1},
    {"7k/8/8/8/8/8/R7/1R4K1 w - - 0 1", 2},
    {"r2qkb1r/pp2nppp/3p4/2pNN1B1/2BnP3/3P4/PPP2PPP/R2bK2R w KQkq - 1 0", 2},
    {"8/6k1/8/8/8/8/8/RR4K1 w - - 0 1", 3},
    {"rr4k1/8/8/8/8/8/6K1/8 b - - 0 1", 3},
};

class MateSearch : public ::testing::TestWithParam<MateCase> {};

TEST_P(MateSearch, ExactScoreAndMatingLine) {
  const MateCase& c = GetParam();
  Table t;
  ASSERT_TRUE(SetFen(t, c.fen));
  ASSERT_TRUE(ForcesMate(t, c.moves));
  ASSERT_FALSE(ForcesMate(t, c.moves - 1));

  ResetSearchState();
  MoveList roots;
  const int plies = 2 * c.moves - 1;
  const FixedDepthResult r = SearchFixedDepth(t, plies, roots);
  EXPECT_EQ(r.score, MATE_SCORE - plies);
  EXPECT_EQ(stop_search, 0);

  const std::vector<Move> line = RootLine();
  ASSERT_FALSE(line.empty());
  EXPECT_EQ(line[0], r.best);
  EXPECT_EQ(CheckLineLegal(t, line), "");
  EXPECT_EQ(static_cast<int>(line.size()), plies);
  Table end = t;
  for (const Move& m : line) {
    end.DoMove(m.posFrom, m.posTo, m.posInfo);
    end.side ^= 1;
  }
  EXPECT_TRUE(IsMated(end));
  // The key move alone keeps the forced mate.
  Table after = t;
  after.DoMove(r.best.posFrom, r.best.posTo, r.best.posInfo);
  after.side ^= 1;
  if (c.moves > 1) {
    MoveList replies;
    LegalRoots(after, replies);
    for (int i = 1; i <= replies.count; ++i) {
      Table d = after;
      d.DoMove(replies.moves[i].posFrom, replies.moves[i].posTo, replies.moves[i].posInfo);
      d.side ^= 1;
      EXPECT_TRUE(ForcesMate(d, c.moves - 1)) << MoveText(r.best) << " " << MoveText(replies.moves[i]);
    }
  } else {
    EXPECT_TRUE(IsMated(after));
  }
}

INSTANTIATE_TEST_SUITE_P(Positions, MateSearch, ::testing::ValuesIn(MATES));

// Deeper iterations keep the shortest mate.
TEST(MateSearchDeeper, MateInTwoStaysMateInTwo) {
  Table t;
  ASSERT_TRUE(SetFen(t, "7k/8/8/8/8/8/R7/1R4K1 w - - 0 1"));
  ResetSearchState();
  MoveList roots;
  EXPECT_EQ(SearchFixedDepth(t, 5, roots).score, MATE_SCORE - 3);
}

// The losing side sees its own mate with the sign turned.
TEST(MateSearchDeeper, MatedSideScoresNegative) {
  Table t;
  // Black to move, with two moves (one legal move is played unsearched);
  // whatever it does, Ra8 mates.
  ASSERT_TRUE(SetFen(t, "7k/1R6/8/8/7p/8/R7/6K1 b - - 0 1"));
  ASSERT_TRUE(ForcesMate([&] {
    Table w = t;
    w.side = 0;
    return w;
  }(), 1));
  ResetSearchState();
  MoveList roots;
  EXPECT_EQ(SearchFixedDepth(t, 2, roots).score, -(MATE_SCORE - 2));
}

TEST(RootEnd, CheckmatedAndStalematedRoots) {
  struct {
    const char* fen;
    int32_t score;
  } cases[] = {
      {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", 0},             // stalemate
      {"R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1", -MATE_SCORE},  // mated at the root
  };
  for (const auto& c : cases) {
    Table t;
    ASSERT_TRUE(SetFen(t, c.fen));
    ResetSearchState();
    MoveList roots;
    LegalRoots(t, roots);
    ASSERT_EQ(roots.count, 0) << c.fen;
    EXPECT_EQ(SearchIteration(t, 3, roots), c.score) << c.fen;
    EXPECT_EQ(length_vetka[0], 0);
  }
}

// One move stalemates, others mate: each root move gets its own exact score.
TEST(Stalemate, StalematingMoveScoresZero) {
  Table t;
  ASSERT_TRUE(SetFen(t, "7k/4Q3/6K1/8/8/8/8/8 w - - 0 1"));
  ResetSearchState();
  MoveList roots;
  LegalRoots(t, roots);
  const Move* stalemate = FindMove(roots, "e7f7");
  const Move* mate = FindMove(roots, "e7g7");
  ASSERT_NE(stalemate, nullptr);
  ASSERT_NE(mate, nullptr);
  const int si = static_cast<int>(stalemate - roots.moves), mi = static_cast<int>(mate - roots.moves);
  EXPECT_EQ(SearchIteration(t, 2, roots), MATE_SCORE - 1);
  EXPECT_EQ(root_scores[si], 0);
  EXPECT_EQ(root_scores[mi], MATE_SCORE - 1);
}

// Interior nodes without moves: mate by ply, stalemate zero, and nothing stored.
TEST(Stalemate, NodeWithoutMoves) {
  struct {
    const char* fen;
    int32_t ply;
    int32_t score;
  } cases[] = {
      {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", 1, 0},
      {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", 5, 0},
      {"R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1", 1, 1 - MATE_SCORE},
      {"R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1", 3, 3 - MATE_SCORE},
  };
  for (const auto& c : cases) {
    Table t;
    ASSERT_TRUE(SetFen(t, c.fen));
    ResetSearchState();
    ply = c.ply;
    EXPECT_EQ(t.AlphaBeta(2, -INFINITY_SCORE, INFINITY_SCORE), c.score) << c.fen;
    EXPECT_EQ(ply, c.ply);
    EXPECT_EQ(length_vetka[c.ply], c.ply);
  }
}

}  // namespace
