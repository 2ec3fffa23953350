// One iteration of the search over the root moves.
#include "board/attacks.h"
#include "board/game_history.h"
#include "search/control.h"
#include "search/line.h"
#include "search/ordering.h"
#include "search/root.h"
#include "search/search.h"

int32_t Table::RootSearch(int32_t depth, int32_t alpha, int32_t beta, MoveList& roots) {
  ++TotalNodes;

  // The root reads the clock at every move, whatever the node count.
  if (TimeIsUp()) {
    stop_search = 1;
    return alpha;
  }

  length_vetka[0] = 0;
  const int32_t in_check = InCheck(*this, side);
  int32_t legal = 0;

  // The moves in the order given, each on a fresh copy.
  for (int i = 1; i <= roots.count; ++i) {
    const Move& m = roots.moves[i];
    if (TimeIsUp()) {
      stop_search = 1;
      return alpha;
    }
    Table copy = *this;
    copy.DoMove(m.posFrom, m.posTo, m.posInfo);
    // A third occurrence in the game is a draw, not searched.
    if (IsRepetition(side ^ 1, copy.Array)) {
      root_scores[i] = 0;
      ++legal;
      if (alpha < 0) {
        alpha = 0;
        vetka[0][0] = m;
        length_vetka[0] = 1;
      }
      continue;
    }
    // Check extension only in the first iteration.
    ++ply;
    ++legal;
    copy.side ^= 1;
    const int32_t child_depth = depth == 1 && InCheck(copy, copy.side) ? 1 : depth - 1;
    const int32_t s = -copy.AlphaBeta(child_depth, -beta, -alpha);
    root_scores[i] = s;
    --ply;
    if (s > alpha) {
      improve_history[m.posFrom][m.posTo] += ROOT_HISTORY_FACTOR * depth;
      if (s >= beta) {
        cutoff_history[m.posFrom][m.posTo] -= ROOT_HISTORY_FACTOR * depth;
        return beta;
      }
      alpha = s;
      UpdateLine(0, m);
    }
  }

  // No legal move: mated at the root, or stalemate.
  if (legal > 0) return alpha;
  return in_check ? MatedScore(0) : 0;
}

void SortRootMoves(MoveList& roots) {
  for (int pass = 1; pass <= roots.count; ++pass) {
    bool swapped = false;
    for (int j = 1; j <= roots.count - pass; ++j) {
      if (root_scores[j] < root_scores[j + 1]) {
        const Move m = roots.moves[j];
        roots.moves[j] = roots.moves[j + 1];
        roots.moves[j + 1] = m;
        const int32_t s = root_scores[j];
        root_scores[j] = root_scores[j + 1];
        root_scores[j + 1] = s;
        swapped = true;
      }
    }
    if (!swapped) return;
  }
}
