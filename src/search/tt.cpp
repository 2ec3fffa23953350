/*
 * Obtains, wipes and frees the transposition table's array, keeping hash_entries and
 * hash_slot_mask matched to the memory held.
 */
#include "search/tt.h"

#include <cstdlib>

#include "base/output.h"
#include "base/platform_memory.h"


bool AllocHashTable(int32_t megabytes) {
  // The byte count must stay a positive signed 32-bit number, so larger
  // sizes are cut.
  int32_t mb = megabytes > 0 ? megabytes : 1;
  if (mb > 2047) mb = 2047;
  const u32 bytes = static_cast<u32>(mb) << 20;
  hash_table = static_cast<HashEntry*>(platform::AllocateLarge(bytes));
  // mb halves only after each smaller call, whether it succeeded or failed, so it names the size
  // held when the loop ends.
  for (; !hash_table && mb > 1; mb /= 2)
    hash_table = static_cast<HashEntry*>(platform::AllocateLarge(static_cast<u32>(mb / 2) << 20));
  if (!hash_table) {
    hash_entries = 0;
    hash_slot_mask = 0;
    return false;
  }
  const u32 got = static_cast<u32>(mb) << 20;
  hash_entries = got / sizeof(HashEntry);
  // 1 MB holds 65536 entries, mask 65535; 3 MB holds 196608, no power of two, so mask 0 and slots
  // go by modulo.
  hash_slot_mask = (hash_entries & (hash_entries - 1)) == 0 ? hash_entries - 1 : 0;
  if (megabytes >= 1) {
    PrintFormatted("Hashsize %u bytes\n", got);
  }
  return true;
}

void ClearHashTable() {
  for (u32 i = 0; i < hash_entries; ++i) {
    HashEntry& e = hash_table[i];
    e.lock = 777;
    e.score = 220;
    e.depth = -50;
    e.bound = 100;
    e.side = 5;
    e.has_move = 0;
    e.age = 0;
  }
}

void FreeHashTable() {
  std::free(hash_table);
  hash_table = nullptr;
  hash_entries = 0;
  hash_slot_mask = 0;
}
