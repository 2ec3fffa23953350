// The transposition store on one slot: which entry survives a store, and
// what a store that wins the slot writes.
#include <gtest/gtest.h>

#include <cstring>

#include "search/search_support.h"
#include "search/tt.h"

namespace {

constexpr u32 kIndex = 4321;
constexpr u32 kOldLock = 0x1111;
constexpr u32 kNewLock = 0x2222;
constexpr char kCleared = 0;

// The entry that holds the slot before the store: a lower bound with a move,
// White to move.
HashEntry Held(u32 lock, int8_t depth, uint8_t bound, char age) {
  return HashEntry{lock, 77, depth, bound, 0, 1, 31, 51, 0, age};
}

// A cleared entry as the table keeps it between games.
HashEntry ClearedEntry() { return HashEntry{777, 220, -50, 100, 5, 0, 31, 51, 0, kCleared}; }

struct StoreCase {
  const char* what;
  char age;  // of the running search
  HashEntry before;
  u32 lock;
  int32_t side;
  int32_t depth;
  uint8_t bound;
  bool with_move;
  bool replaced;
};

// The stored move: a promotion, so that only the low byte of its code is kept.
constexpr Move kMove{85, 95, 0x2010};
constexpr int32_t kScore = -20;

const StoreCase kCases[] = {
    // The running search keeps an entry no shallower than the store.
    {"deeper entry of this search", '1', Held(kOldLock, 5, BOUND_LOWER, '1'), kNewLock, 1, 3, BOUND_EXACT, true,
     false},
    {"equal entry of this search", '1', Held(kOldLock, 5, BOUND_LOWER, '1'), kNewLock, 1, 5, BOUND_EXACT, true,
     false},
    {"shallower entry of this search", '1', Held(kOldLock, 5, BOUND_LOWER, '1'), kNewLock, 1, 6, BOUND_EXACT, true,
     true},
    // Whichever position it holds.
    {"same position, deeper", '1', Held(kNewLock, 5, BOUND_LOWER, '1'), kNewLock, 0, 3, BOUND_EXACT, true, false},
    {"same position, shallower", '1', Held(kNewLock, 2, BOUND_LOWER, '1'), kNewLock, 0, 3, BOUND_EXACT, true, true},
    {"same board, other side", '1', Held(kNewLock, 4, BOUND_EXACT, '1'), kNewLock, 1, 4, BOUND_LOWER, true, false},
    // Whatever its bound, or the store's.
    {"exact entry, shallower", '1', Held(kOldLock, 3, BOUND_EXACT, '1'), kNewLock, 1, 4, BOUND_UPPER, false, true},
    {"upper entry, deeper", '1', Held(kOldLock, 4, BOUND_UPPER, '1'), kNewLock, 1, 3, BOUND_EXACT, true, false},
    // An entry of an earlier search always gives way.
    {"deeper entry of an earlier search", '1', Held(kOldLock, 9, BOUND_EXACT, '0'), kNewLock, 1, 1, BOUND_LOWER,
     true, true},
    {"equal entry of an earlier search", '1', Held(kOldLock, 4, BOUND_EXACT, '0'), kNewLock, 1, 4, BOUND_LOWER, true,
     true},
    {"the other age running", '0', Held(kOldLock, 5, BOUND_LOWER, '0'), kNewLock, 1, 3, BOUND_EXACT, true, false},
    {"the other age earlier", '0', Held(kOldLock, 5, BOUND_LOWER, '1'), kNewLock, 1, 3, BOUND_EXACT, true, true},
    {"cleared entry", '1', ClearedEntry(), kNewLock, 1, -1, BOUND_UPPER, false, true},
    {"cleared age, deep", '1', Held(kOldLock, 20, BOUND_EXACT, kCleared), kNewLock, 1, 2, BOUND_EXACT, true, true},
    // Depths of nodes in check at the horizon compare with their sign.
    {"entry below the horizon", '1', Held(kOldLock, -1, BOUND_UPPER, '1'), kNewLock, 1, 0, BOUND_EXACT, true, true},
    {"store below the horizon", '1', Held(kOldLock, 0, BOUND_UPPER, '1'), kNewLock, 1, -1, BOUND_EXACT, true, false},
};

// What the slot holds after a store that won it.
HashEntry Written(const StoreCase& c) {
  HashEntry e = c.before;
  e.lock = c.lock;
  e.score = kScore;
  e.depth = static_cast<int8_t>(c.depth);
  e.bound = c.bound;
  e.side = static_cast<uint8_t>(c.side);
  e.has_move = c.with_move;
  if (c.with_move) {
    e.from = static_cast<uint8_t>(kMove.posFrom);
    e.to = static_cast<uint8_t>(kMove.posTo);
    e.promo = static_cast<uint8_t>(kMove.posInfo & 0xFF);
  }
  e.age = c.age;
  return e;
}

::testing::AssertionResult SameEntry(const HashEntry& got, const HashEntry& want) {
  if (std::memcmp(&got, &want, sizeof got) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "lock " << got.lock << "/" << want.lock << " score " << got.score << "/"
                                       << want.score << " depth " << int(got.depth) << "/" << int(want.depth)
                                       << " bound " << int(got.bound) << "/" << int(want.bound) << " side "
                                       << int(got.side) << "/" << int(want.side) << " move " << int(got.has_move)
                                       << " " << int(got.from) << "-" << int(got.to) << ":" << int(got.promo) << "/"
                                       << int(want.has_move) << " " << int(want.from) << "-" << int(want.to) << ":"
                                       << int(want.promo) << " age " << int(got.age) << "/" << int(want.age);
}

TEST(TranspositionStore, ReplacementRule) {
  ResetSearchState();
  const char saved_age = hash_age;
  for (const StoreCase& c : kCases) {
    hash_age = c.age;
    HashEntry& slot = HashSlot(kIndex);
    slot = c.before;
    StoreHash(c.lock, kIndex, c.side, c.depth, c.bound, kScore, c.with_move ? &kMove : nullptr);
    EXPECT_TRUE(SameEntry(slot, c.replaced ? Written(c) : c.before)) << c.what;
  }
  hash_age = saved_age;
  ClearHashTable();
}

}  // namespace
