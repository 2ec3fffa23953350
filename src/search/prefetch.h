// Fetching a child's table entries early, before its move is made.
#pragma once
#include "board/keys.h"
#include "board/table.h"
#include "eval/pawn_hash.h"
#include "search/tt.h"

// The slots that the child of move m probes first, its transposition slot
// and its pawn slot, start coming from memory before m is made, from the
// keys m will give. Forced inline: as a call of its own, the compiler takes
// it for a function without effects and drops it.
[[gnu::always_inline]] inline void PrefetchChildOf(const Table& t, const Move& m) {
  const PreviewedKeys k = PreviewKeys(t, m);
  __builtin_prefetch(&hash_table[HashSlotIndex(k.index)]);
  PrefetchPawnSlot(k.pawn);
}
