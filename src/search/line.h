// The line table's updating, and following the previous iteration's line.
#pragma once
#include "board/types.h"
#include "search/ordering.h"
#include "search/state.h"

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
