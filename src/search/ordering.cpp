#include "search/ordering.h"

#include "board/pieces.h"


// Rows the attacker, columns the victim: king, queen, rook, knight, bishop, pawn.
const int32_t mvv_lva[6][6] = {
    {6, 12, 18, 24, 24, 36}, {5, 11, 17, 23, 23, 35}, {4, 10, 16, 22, 22, 34},
    {2, 8, 14, 20, 26, 32},  {2, 8, 14, 20, 20, 32},  {1, 7, 13, 19, 19, 31},
};

// ScoreMoves keys every capture by mvv_lva but one: a queen taking a pawn
// is keyed by history, like a quiet move.
const int32_t capture_scored[6][6] = {
    {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 0}, {1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1},
};

namespace {

// Row and column of the capture tables by kind: king, queen, rook, knight,
// bishop, pawn; an empty cell counts as a pawn.
constexpr int CAPTURE_INDEX[MAN_NONE + 1] = {5, 3, 4, 2, 1, 0, 5};
inline int KindIndex(int32_t code) { return CAPTURE_INDEX[FactsOf(code).kind]; }

inline int32_t QuietKey(int32_t from, int32_t to) {
  const int32_t c = cutoff_history[from][to];
  return c < HISTORY_BASE ? c : HISTORY_BASE - improve_history[from][to];
}

template <bool AllCaptures>
inline void Score(const Table& t, MoveList& list) {
  for (int i = 1; i <= list.count; ++i) {
    const Move& m = list.moves[i];
    const int32_t victim = t.Array[m.posTo];
    if (victim == EMPTY) {
      list.score[i] = QuietKey(m.posFrom, m.posTo);
      continue;
    }
    const int a = KindIndex(t.Array[m.posFrom]), v = KindIndex(victim);
    list.score[i] = AllCaptures || capture_scored[a][v] ? mvv_lva[a][v] : QuietKey(m.posFrom, m.posTo);
  }
}

}  // namespace

void ClearHistory() {
  for (int f = 0; f < MAILBOX_CELLS; ++f)
    for (int t = 0; t < MAILBOX_CELLS; ++t) {
      cutoff_history[f][t] = HISTORY_BASE;
      improve_history[f][t] = 0;
    }
}

void ScoreMoves(const Table& t, MoveList& list) { Score<false>(t, list); }

void ScoreMovesHashFirst(const Table& t, MoveList& list, int32_t from, int32_t to, int32_t promo) {
  Score<true>(t, list);
  for (int i = 1; i <= list.count; ++i) {
    const Move& m = list.moves[i];
    if (m.posFrom == from && m.posTo == to && (m.posInfo & 0xFF) == promo) {
      list.score[i] = KEY_HASH_MOVE;
      return;
    }
  }
}
