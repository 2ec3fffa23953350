// Move ordering: keys in MoveList::score, lowest searched first. Levels:
// hash move, then the previous line's move, then captures by victim and
// attacker, then quiet moves by their history.
#pragma once
#include "board/table.h"

constexpr int32_t KEY_HASH_MOVE = -10000000;
constexpr int32_t KEY_PV_MOVE = -100000;
constexpr int32_t HISTORY_BASE = 1000000;

extern int32_t cutoff_history[120][120];
extern int32_t improve_history[120][120];
extern const int32_t mvv_lva[6][6];
extern const int32_t capture_scored[6][6];

void ClearHistory();
void ScoreMoves(const Table& t, MoveList& list);
void ScoreMovesHashFirst(const Table& t, MoveList& list, int32_t from, int32_t to, int32_t promo);

// Takes the lowest-keyed move out of the list (the first of equal keys);
// the last entry fills its place. The caller ensures count >= 1.
inline Move PickNext(MoveList& list) {
  int best = 1;
  for (int i = 2; i <= list.count; ++i)
    if (list.score[i] < list.score[best]) best = i;
  const Move m = list.moves[best];
  list.moves[best] = list.moves[list.count];
  list.score[best] = list.score[list.count];
  --list.count;
  return m;
}
