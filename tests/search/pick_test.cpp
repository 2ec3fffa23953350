// The next move is the lowest key's, the first of equal keys, however the
// lowest key is found.
#include <gtest/gtest.h>

#include <random>

#include "search/ordering.h"

namespace {

int FirstLowest(const int32_t* key, int n) {
  int best = 1;
  for (int i = 2; i <= n; ++i)
    if (key[i] < key[best]) best = i;
  return best;
}

TEST(PickNext, LowestKeyFirstOfEqualKeysAtEveryLength) {
  std::mt19937 rng(11);
  MoveList list;
  for (int round = 0; round < 20000; ++round) {
    const int n = 1 + static_cast<int>(rng() % MAX_MOVES);
    // Few distinct keys make ties common, wide ones make the extremes rare.
    const int32_t spread = round % 2 ? 3 : 2000000000;
    for (int i = 0; i <= MAX_MOVES; ++i) list.score[i] = static_cast<int32_t>(rng() % spread) - spread / 2;
    ASSERT_EQ(LowestKeyEntry(list.score, n), FirstLowest(list.score, n)) << "length " << n;
  }
}

TEST(PickNext, TakesTheMoveAndFillsItsPlaceWithTheLast) {
  MoveList list;
  list.count = 10;
  for (int i = 1; i <= 10; ++i) {
    list.moves[i] = Move{i, i, 0};
    list.score[i] = i == 4 || i == 9 ? -5 : i;
  }
  MovesByKey moves(list);
  Move m;
  ASSERT_TRUE(moves.Take(m));
  EXPECT_EQ(m, (Move{4, 4, 0}));
  EXPECT_EQ(list.count, 9);
  EXPECT_EQ(list.moves[4], (Move{10, 10, 0}));
  ASSERT_TRUE(moves.Take(m));
  EXPECT_EQ(m, (Move{9, 9, 0}));
}

// The move announced as the following one is the one taken next, down to
// the empty list, whatever the keys.
TEST(PickNext, TheFollowingMoveIsTheOneTakenNext) {
  std::mt19937 rng(5);
  for (int round = 0; round < 200; ++round) {
    MoveList list;
    list.count = 1 + static_cast<int>(rng() % 60);
    for (int i = 1; i <= list.count; ++i) {
      list.moves[i] = Move{i, 0, 0};
      list.score[i] = static_cast<int32_t>(rng() % 7);
    }
    MovesByKey moves(list);
    for (;;) {
      const Move* following = moves.Following();
      const Move expected = following ? *following : Move{0, 0, 0};
      Move m;
      if (!moves.Take(m)) {
        EXPECT_EQ(following, nullptr);
        break;
      }
      ASSERT_NE(following, nullptr);
      EXPECT_EQ(m, expected);
    }
  }
}

}  // namespace
