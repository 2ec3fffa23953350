// Helpers the searches share: the line table, following the previous
// iteration's line, fetching a child's table entries early, and the clock
// test of the interior nodes.
#pragma once
#include "board/keys.h"
#include "board/types.h"
#include "eval/pawn_hash.h"
#include "search/control.h"
#include "search/ordering.h"
#include "search/search.h"
#include "search/tt.h"

// Row p becomes m followed by the child's line in row p + 1.
inline void UpdateLine(int32_t p, const Move& m) {
  vetka[p][p] = m;
  const int32_t end = length_vetka[p + 1];
  for (int32_t k = p + 1; k < end; ++k) vetka[p][k] = vetka[p + 1][k];
  length_vetka[p] = end;
}

// While the search still follows row 0, its move at this ply goes first;
// the first node that cannot find it ends the following for the iteration.
inline void FollowPreviousLine(MoveList& list, int32_t p) {
  if (follow_pv != 1) return;
  follow_pv = 0;
  const Move& want = vetka[0][p];
  for (int i = 1; i <= list.count; ++i)
    if (list.moves[i] == want) {
      list.score[i] = KEY_PV_MOVE;
      follow_pv = 1;
      return;
    }
}

// The slots that the child of move m probes first, its transposition slot
// and its pawn slot, start coming from memory before m is made, from the
// keys m will give. Forced inline: as a call of its own, the compiler takes
// it for a function without effects and drops it.
[[gnu::always_inline]] inline void PrefetchChildOf(const Table& t, const Move& m) {
  const PreviewedKeys k = PreviewKeys(t, m);
  __builtin_prefetch(&hash_table[HashSlotIndex(k.index)]);
  PrefetchPawnSlot(k.pawn);
}

// The interior nodes' clock test: skipped at every 2048th node. The copy
// in memory is only as fresh as the thread that keeps it, which a busy
// system may leave asleep for tens of milliseconds: every few dozen nodes
// the clock itself is read, so that the stop never waits for that thread.
inline bool ClockRanOut() {
  const u32 n = TotalNodes;
  if ((n & CLOCK_SKIP_MASK) == 0) return false;
  return (n & CLOCK_SELF_MASK) == 0 ? TimeIsUp() : CachedTimeIsUp();
}
