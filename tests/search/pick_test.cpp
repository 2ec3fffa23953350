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
  EXPECT_EQ(PickNext(list), (Move{4, 4, 0}));
  EXPECT_EQ(list.count, 9);
  EXPECT_EQ(list.moves[4], (Move{10, 10, 0}));
  EXPECT_EQ(PickNext(list), (Move{9, 9, 0}));
}

}  // namespace
