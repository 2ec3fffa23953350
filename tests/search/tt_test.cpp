// The transposition store on one slot: which entry survives a store, and
// what a store that wins the slot writes, byte for byte.
#include <gtest/gtest.h>

#include <cstring>

#include "search/search_support.h"
#include "search/tt.h"

namespace {

constexpr u32 INDEX = 4321;
constexpr u32 OLD_LOCK = 0x1111;
constexpr u32 NEW_LOCK = 0x2222;
constexpr char CLEARED = 0;
constexpr int32_t SCORE = -20;

// The entry that holds the slot before the store: a lower bound, White to
// move, with the move a7a8 promoting to a rook.
HashEntry Held(u32 lock, int8_t depth, uint8_t bound, char age) {
  return HashEntry{lock, 77, depth, bound, 0, 1, 31, 21, 0x08, age};
}

// A cleared entry as the table keeps it between games, over the move fields
// an earlier game left.
HashEntry ClearedEntry() { return HashEntry{777, 220, -50, 100, 5, 0, 44, 64, 0x02, CLEARED}; }

// Stored moves. A promotion keeps only the low byte of the promoted man's
// code: Black's queen, rook and bishop all leave 0 there, its knight 0x80.
constexpr Move WHITE_QUEEN{35, 25, 0x2010};   // e7e8q
constexpr Move WHITE_KNIGHT{32, 21, 0x2002};  // b7a8n
constexpr Move BLACK_QUEEN{85, 95, 0x1400};   // e2e1q
constexpr Move BLACK_KNIGHT{85, 94, 0x1080};  // e2d1n
constexpr Move BLACK_ROOK{82, 92, 0x1200};    // b2b1r
constexpr Move BLACK_BISHOP{87, 97, 0x1100};  // g2g1b
constexpr Move QUIET{97, 76, 0};             // g1f3

struct StoreCase {
  const char* what;
  char age;  // of the running search
  HashEntry before;
  u32 lock;
  int32_t side;
  int32_t depth;
  uint8_t bound;
  const Move* move;
  HashEntry after;
};

const StoreCase CASES[] = {
    // The running search keeps an entry no shallower than the store.
    {"deeper entry of this search", '1', Held(OLD_LOCK, 5, BOUND_LOWER, '1'), NEW_LOCK, 1, 3, BOUND_EXACT,
     &BLACK_QUEEN, {0x1111, 77, 5, 1, 0, 1, 31, 21, 0x08, '1'}},
    {"equal entry of this search", '1', Held(OLD_LOCK, 5, BOUND_LOWER, '1'), NEW_LOCK, 1, 5, BOUND_EXACT,
     &BLACK_QUEEN, {0x1111, 77, 5, 1, 0, 1, 31, 21, 0x08, '1'}},
    {"shallower entry of this search", '1', Held(OLD_LOCK, 5, BOUND_LOWER, '1'), NEW_LOCK, 1, 6, BOUND_EXACT,
     &BLACK_QUEEN, {0x2222, -20, 6, 0, 1, 1, 85, 95, 0x00, '1'}},
    // Whichever position it holds.
    {"same position, deeper", '1', Held(NEW_LOCK, 5, BOUND_LOWER, '1'), NEW_LOCK, 0, 3, BOUND_EXACT, &WHITE_QUEEN,
     {0x2222, 77, 5, 1, 0, 1, 31, 21, 0x08, '1'}},
    {"same position, shallower", '1', Held(NEW_LOCK, 2, BOUND_LOWER, '1'), NEW_LOCK, 0, 3, BOUND_EXACT,
     &WHITE_QUEEN, {0x2222, -20, 3, 0, 0, 1, 35, 25, 0x10, '1'}},
    {"same board, other side", '1', Held(NEW_LOCK, 4, BOUND_EXACT, '1'), NEW_LOCK, 1, 4, BOUND_LOWER,
     &BLACK_KNIGHT, {0x2222, 77, 4, 0, 0, 1, 31, 21, 0x08, '1'}},
    // Whatever its bound, or the store's; a store without a move leaves the
    // move fields as they were.
    {"exact entry, shallower", '1', Held(OLD_LOCK, 3, BOUND_EXACT, '1'), NEW_LOCK, 1, 4, BOUND_UPPER, nullptr,
     {0x2222, -20, 4, 2, 1, 0, 31, 21, 0x08, '1'}},
    {"upper entry, deeper", '1', Held(OLD_LOCK, 4, BOUND_UPPER, '1'), NEW_LOCK, 1, 3, BOUND_EXACT, &BLACK_ROOK,
     {0x1111, 77, 4, 2, 0, 1, 31, 21, 0x08, '1'}},
    // An entry of an earlier search always gives way.
    {"deeper entry of an earlier search", '1', Held(OLD_LOCK, 9, BOUND_EXACT, '0'), NEW_LOCK, 1, 1, BOUND_LOWER,
     &BLACK_KNIGHT, {0x2222, -20, 1, 1, 1, 1, 85, 94, 0x80, '1'}},
    {"equal entry of an earlier search", '1', Held(OLD_LOCK, 4, BOUND_EXACT, '0'), NEW_LOCK, 1, 4, BOUND_LOWER,
     &BLACK_ROOK, {0x2222, -20, 4, 1, 1, 1, 82, 92, 0x00, '1'}},
    {"the other age running", '0', Held(OLD_LOCK, 5, BOUND_LOWER, '0'), NEW_LOCK, 1, 3, BOUND_EXACT, &BLACK_BISHOP,
     {0x1111, 77, 5, 1, 0, 1, 31, 21, 0x08, '0'}},
    {"the other age earlier", '0', Held(OLD_LOCK, 5, BOUND_LOWER, '1'), NEW_LOCK, 1, 3, BOUND_EXACT, &BLACK_BISHOP,
     {0x2222, -20, 3, 0, 1, 1, 87, 97, 0x00, '0'}},
    {"cleared entry", '1', ClearedEntry(), NEW_LOCK, 1, -1, BOUND_UPPER, nullptr,
     {0x2222, -20, -1, 2, 1, 0, 44, 64, 0x02, '1'}},
    {"cleared age, deep", '1', Held(OLD_LOCK, 20, BOUND_EXACT, CLEARED), NEW_LOCK, 0, 2, BOUND_EXACT, &WHITE_KNIGHT,
     {0x2222, -20, 2, 0, 0, 1, 32, 21, 0x02, '1'}},
    // Depths of nodes in check at the horizon compare with their sign.
    {"entry below the horizon", '1', Held(OLD_LOCK, -1, BOUND_UPPER, '1'), NEW_LOCK, 0, 0, BOUND_EXACT, &QUIET,
     {0x2222, -20, 0, 0, 0, 1, 97, 76, 0x00, '1'}},
    {"store below the horizon", '1', Held(OLD_LOCK, 0, BOUND_UPPER, '1'), NEW_LOCK, 0, -1, BOUND_EXACT, &QUIET,
     {0x1111, 77, 0, 2, 0, 1, 31, 21, 0x08, '1'}},
    // Depths beyond the entry's range are kept at its ends.
    {"depth above the range", '1', ClearedEntry(), NEW_LOCK, 0, 200, BOUND_LOWER, &WHITE_QUEEN,
     {0x2222, -20, 127, 1, 0, 1, 35, 25, 0x10, '1'}},
    {"depth below the range", '1', ClearedEntry(), NEW_LOCK, 1, -200, BOUND_UPPER, nullptr,
     {0x2222, -20, -128, 2, 1, 0, 44, 64, 0x02, '1'}},
};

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
  for (const StoreCase& c : CASES) {
    hash_age = c.age;
    HashEntry& slot = HashSlot(INDEX);
    slot = c.before;
    StoreHash(c.lock, INDEX, c.side, c.depth, c.bound, SCORE, c.move);
    EXPECT_TRUE(SameEntry(slot, c.after)) << c.what;
  }
  hash_age = saved_age;
  ClearHashTable();
}

}  // namespace
