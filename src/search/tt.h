// Transposition table: one flat array of fixed-size entries. hash_index
// picks the slot; hash_lock and the side to move, which the keys leave out,
// confirm the position. A cleared entry holds a side no position has and an
// age that is neither search's, so it neither answers a probe nor blocks a
// store. A used entry's `age` is the character '0' or '1'.
#pragma once
#include "base/clamp.h"
#include "board/types.h"

enum : uint8_t { BOUND_EXACT = 0, BOUND_LOWER = 1, BOUND_UPPER = 2 };

struct HashEntry {
  u32 lock;
  int32_t score;
  int8_t depth;
  uint8_t bound;
  uint8_t side;
  uint8_t has_move;
  uint8_t from;
  uint8_t to;
  uint8_t promo;  // low byte of the move's posInfo
  char age;
};
static_assert(sizeof(HashEntry) == 16, "a transposition entry is 16 bytes");

extern HashEntry* hash_table;
extern u32 hash_entries;
// hash_entries - 1 when the count is a power of two (the slot is then the
// low bits of the key, with no division), else 0.
extern u32 hash_slot_mask;
extern char hash_age;

// A table of the given megabytes (0 or less: one, and no size line).
// Returns false when the table could not be allocated.
[[nodiscard]] bool AllocHashTable(int32_t megabytes);
void ClearHashTable();
void FreeHashTable();

inline u32 HashSlotIndex(u32 hash_index) {
  return hash_slot_mask ? hash_index & hash_slot_mask : hash_index % hash_entries;
}

inline HashEntry& HashSlot(u32 hash_index) {
  return hash_table[HashSlotIndex(hash_index)];
}

// Store with the replacement rule: a deeper-or-equal entry of the running
// search stays.
inline void StoreHash(u32 lock, u32 index, int32_t side, int32_t depth, uint8_t bound, int32_t score,
                      const Move* best) {
  HashEntry& e = HashSlot(index);
  if (e.depth >= depth && e.age == hash_age) return;
  e.lock = lock;
  e.depth = Saturate<int8_t>(depth);
  e.bound = bound;
  e.score = score;
  e.side = static_cast<uint8_t>(side);
  e.has_move = best != nullptr;
  if (best) {
    e.from = static_cast<uint8_t>(best->posFrom);
    e.to = static_cast<uint8_t>(best->posTo);
    e.promo = static_cast<uint8_t>(best->posInfo & 0xFF);
  }
  e.age = hash_age;
}
