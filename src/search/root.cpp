// One iteration of the search over the root moves.
#include "board/attacks.h"
#include "board/game_history.h"
#include "search/line.h"
#include "search/move_loop.h"
#include "search/ordering.h"
#include "search/root.h"
#include "search/search.h"
#include "search/state.h"
#include "search/stop.h"

namespace {

// The move loop's hooks for the root: its moves in the order given, the
// clock read before each, and every searched move's score kept. A stopped
// search goes on to the clock test of the next move.
struct RootMoves {
  static constexpr bool UNWINDS_ON_STOP = false;
  const MoveList& roots;
  const int32_t depth, beta, in_check;
  int32_t alpha;
  int32_t result = 0;
  int i = 0;
  bool stopped = false;

  [[gnu::always_inline]] bool Next(Move& m) {
    if (i >= roots.count) return false;
    if (TimeIsUp()) {
      stop_search = 1;
      stopped = true;
      return false;
    }
    m = roots.moves[++i];
    return true;
  }

  [[gnu::always_inline]] const Move* Following() const { return i < roots.count ? &roots.moves[i + 1] : nullptr; }

  // A third occurrence in the game is a draw, not searched.
  [[gnu::always_inline]] MoveStep Settle(const Table& t, const Move& m) {
    if (!IsRepetition(t.side ^ 1, t.Array)) return MoveStep::SEARCH;
    root_scores[i] = 0;
    if (alpha < 0) {
      alpha = 0;
      vetka[0][0] = m;
      length_vetka[0] = 1;
    }
    return MoveStep::PASS;
  }

  // Check extension only in the first iteration.
  [[gnu::always_inline]] int32_t Child(Table& child) {
    const int32_t child_depth = depth == 1 && InCheck(child, child.side) ? 1 : depth - 1;
    return child.AlphaBeta(child_depth, -beta, -alpha);
  }

  [[gnu::always_inline]] bool Judge(const Move& m, int32_t s) {
    root_scores[i] = s;
    if (s <= alpha) return false;
    improve_history[m.posFrom][m.posTo] += ROOT_HISTORY_FACTOR * depth;
    if (s >= beta) {
      cutoff_history[m.posFrom][m.posTo] -= ROOT_HISTORY_FACTOR * depth;
      result = beta;
      return true;
    }
    alpha = s;
    UpdateLine(0, m);
    return false;
  }

  // No legal move: mated at the root, or stalemate.
  [[gnu::always_inline]] int32_t End(int32_t legal) {
    if (stopped || legal > 0) return alpha;
    return in_check ? MatedScore(0) : 0;
  }
};

}  // namespace

int32_t Table::RootSearch(int32_t depth, int32_t alpha, int32_t beta, MoveList& roots) {
  ++TotalNodes;

  // The root reads the clock at every move, whatever the node count.
  if (TimeIsUp()) {
    stop_search = 1;
    return alpha;
  }

  length_vetka[0] = 0;
  // Each move is made on this table and taken back, so the root is left as
  // it was, also when the search below stops.
  RootMoves node{roots, depth, beta, InCheck(*this, side), alpha};
  return RunMoveLoop(*this, node);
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
