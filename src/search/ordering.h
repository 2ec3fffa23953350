// Move ordering: keys in MoveList::score, lowest searched first. Levels:
// hash move, then the previous line's move, then captures by victim and
// attacker, then quiet moves by their history.
#pragma once
#include "board/table.h"

#if defined(__SSE4_1__)
#include <smmintrin.h>
#endif

constexpr int32_t KEY_HASH_MOVE = -10000000;
constexpr int32_t KEY_PV_MOVE = -100000;
constexpr int32_t HISTORY_BASE = 1000000;

extern int32_t cutoff_history[MAILBOX_CELLS][MAILBOX_CELLS];
extern int32_t improve_history[MAILBOX_CELLS][MAILBOX_CELLS];
extern const int32_t mvv_lva[6][6];
extern const int32_t capture_scored[6][6];

void ClearHistory();
void ScoreMoves(const Table& t, MoveList& list);
void ScoreMovesHashFirst(const Table& t, MoveList& list, int32_t from, int32_t to, int32_t promo);

// The entry of the lowest key among entries 1..n, the first of equal keys.
inline int LowestKeyEntry(const int32_t* key, int n) {
  int from = 1;
  int32_t low = key[1];
#if defined(__SSE4_1__)
  // Four keys at a time: their lowest value first, then where it first stands.
  if (n >= 8) {
    const auto load = [key](int i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(key + i)); };
    __m128i m = load(1);
    int i = 5;
    for (; i + 3 <= n; i += 4) m = _mm_min_epi32(m, load(i));
    m = _mm_min_epi32(m, _mm_shuffle_epi32(m, _MM_SHUFFLE(1, 0, 3, 2)));
    m = _mm_min_epi32(m, _mm_shuffle_epi32(m, _MM_SHUFFLE(2, 3, 0, 1)));
    low = _mm_cvtsi128_si32(m);
    for (; i <= n; ++i)
      if (key[i] < low) low = key[i];
    const __m128i want = _mm_set1_epi32(low);
    for (from = 1; from + 3 <= n; from += 4)
      if (const int hits = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(load(from), want))))
        return from + __builtin_ctz(hits);
    for (; key[from] != low; ++from) {
    }
    return from;
  }
#endif
  for (int i = 2; i <= n; ++i)
    if (key[i] < low) {
      low = key[i];
      from = i;
    }
  return from;
}

// A node's list taken lowest key first (the first of equal keys), the
// last entry filling the place of each move taken. The move to be taken
// next is known as soon as one is taken, so that its child can be fetched
// from memory early.
class MovesByKey {
 public:
  explicit MovesByKey(MoveList& list) : list_(list), next_(FindNext()) {}

  bool Take(Move& m) {
    if (next_ == 0) return false;
    m = list_.moves[next_];
    list_.moves[next_] = list_.moves[list_.count];
    list_.score[next_] = list_.score[list_.count];
    --list_.count;
    next_ = FindNext();
    return true;
  }

  // The move the next Take gives, or null when none is left.
  const Move* Following() const { return next_ ? &list_.moves[next_] : nullptr; }

 private:
  int FindNext() const { return list_.count > 0 ? LowestKeyEntry(list_.score, list_.count) : 0; }

  MoveList& list_;
  int next_;  // entry of the lowest key, 0 when the list is empty
};
