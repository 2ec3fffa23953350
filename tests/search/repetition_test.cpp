// Repetition against the game's positions, at the root and near it.
#include <gtest/gtest.h>

#include "board/game_history.h"
#include "search/search.h"
#include "search/search_support.h"
#include "search/state.h"
#include "support/position_support.h"

namespace {

Table After(const Table& t, const Move& m) {
  Table c = t;
  c.DoMove(m.posFrom, m.posTo, m.posInfo);
  c.side ^= 1;
  return c;
}

void SeenTwice(const Table& t) {
  AddGameHistory(t.side, t);
  AddGameHistory(t.side, t);
}

// White in check with one legal move, a block that would lose to the
// search's own judgement; the game has seen its result twice.
constexpr const char* ONLY_BLOCK = "7k/8/8/8/8/1R6/6PP/r6K w - - 0 1";

TEST(RootRepetition, OnlyMoveRepeatsIsDrawAndTheLine) {
  Table t;
  ASSERT_TRUE(SetFen(t, ONLY_BLOCK));
  ResetSearchState();
  MoveList roots;
  LegalRoots(t, roots);
  ASSERT_EQ(roots.count, 1);
  SeenTwice(After(t, roots.moves[1]));
  root_scores[1] = 12345;
  const u32 before = TotalNodes;
  EXPECT_EQ(SearchIteration(t, 4, roots), 0);
  EXPECT_EQ(root_scores[1], 0);
  EXPECT_EQ(TotalNodes, before + 1);  // the root alone: the move is not searched
  ASSERT_EQ(length_vetka[0], 1);
  EXPECT_EQ(vetka[0][0], roots.moves[1]);
}

TEST(RootRepetition, HigherAlphaStaysAndLineStaysEmpty) {
  Table t;
  ASSERT_TRUE(SetFen(t, ONLY_BLOCK));
  ResetSearchState();
  MoveList roots;
  LegalRoots(t, roots);
  SeenTwice(After(t, roots.moves[1]));
  ply = 0;
  follow_pv = 1;
  EXPECT_EQ(t.RootSearch(4, 50, 100, roots), 50);
  EXPECT_EQ(length_vetka[0], 0);
}

TEST(RootRepetition, SeenOnceIsSearched) {
  Table t;
  ASSERT_TRUE(SetFen(t, ONLY_BLOCK));
  ResetSearchState();
  MoveList roots;
  LegalRoots(t, roots);
  const Table next = After(t, roots.moves[1]);
  AddGameHistory(next.side, next);
  SearchIteration(t, 2, roots);
  EXPECT_GT(TotalNodes, 1u);
}

// The mating move repeats: it scores zero and the root does not claim a mate.
TEST(RootRepetition, RepeatingMateIsNoMate) {
  Table t;
  ASSERT_TRUE(SetFen(t, "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1"));
  ResetSearchState();
  MoveList roots;
  LegalRoots(t, roots);
  const Move* mate = FindMove(roots, "a1a8");
  ASSERT_NE(mate, nullptr);
  const int mi = static_cast<int>(mate - roots.moves);
  SeenTwice(After(t, *mate));
  const int32_t s = SearchIteration(t, 3, roots);
  EXPECT_EQ(root_scores[mi], 0);
  EXPECT_LT(s, MATE_SCORE - MAX_PLY);
}

// Near the root a twice-seen position is a draw with an empty line; deeper
// the test is not made and the mate is found.
TEST(InteriorRepetition, OnlyAtPliesOneAndTwo) {
  Table t;
  ASSERT_TRUE(SetFen(t, "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1"));
  struct {
    int32_t at_ply;
    int32_t score;
  } cases[] = {{1, 0}, {2, 0}, {3, MATE_SCORE - 4}};
  for (const auto& c : cases) {
    ResetSearchState();
    SeenTwice(t);
    ply = c.at_ply;
    length_vetka[c.at_ply] = 40;
    EXPECT_EQ(t.AlphaBeta(2, -INFINITY_SCORE, INFINITY_SCORE), c.score) << c.at_ply;
    if (c.score == 0) {
      EXPECT_EQ(length_vetka[c.at_ply], c.at_ply);
      EXPECT_EQ(TotalNodes, 0u);
    }
  }
}

TEST(InteriorRepetition, OtherSideToMoveDoesNotMatch) {
  Table t;
  ASSERT_TRUE(SetFen(t, "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1"));
  ResetSearchState();
  AddGameHistory(1, t);
  AddGameHistory(1, t);
  ply = 1;
  EXPECT_EQ(t.AlphaBeta(2, -INFINITY_SCORE, INFINITY_SCORE), MATE_SCORE - 2);
}

}  // namespace
