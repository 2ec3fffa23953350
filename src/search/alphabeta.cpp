// The interior nodes of the search and the node below a null move.
#include "board/attacks.h"
#include "search/line.h"
#include "search/move_loop.h"
#include "search/node.h"
#include "search/ordering.h"
#include "search/search.h"
#include "search/state.h"
#include "search/tb_step.h"
#include "search/tt.h"
#include "tablebase/index/piece_map.h"
#include "tablebase/tablebase.h"

namespace {

// The move loop's hooks for the alpha-beta node and, with AlphaBetaNode
// false, for the node below a null move, which stores nothing.
template <bool AlphaBetaNode>
struct AlphaBetaMoves {
  static constexpr bool UNWINDS_ON_STOP = true;
  Table& t;
  MovesByKey moves;
  const int32_t depth, beta, p, in_check;
  int32_t alpha;
  int32_t result = 0;
  bool raised = false;
  Move best{0, 0, 0};

  [[gnu::always_inline]] bool Next(Move& m) { return moves.Take(m); }
  [[gnu::always_inline]] const Move* Following() const { return moves.Following(); }
  [[gnu::always_inline]] MoveStep Settle(const Table&, const Move&) { return MoveStep::SEARCH; }

  // Check extension: a move that gives check is searched a ply deeper.
  [[gnu::always_inline]] int32_t Child(Table& child) {
    const int32_t child_depth = InCheck(child, child.side) ? depth : depth - 1;
    return child.AlphaBeta(child_depth, -beta, -alpha);
  }

  [[gnu::always_inline]] bool Judge(const Move& m, int32_t s) {
    if (s <= alpha) return false;
    improve_history[m.posFrom][m.posTo] += depth;
    if (s >= beta) {
      cutoff_history[m.posFrom][m.posTo] -= depth;
      if (AlphaBetaNode) StoreHash(t.hash_lock, t.hash_index, t.side, depth, BOUND_LOWER, s, &m);
      result = s;
      return true;
    }
    alpha = s;
    UpdateLine(p, m);
    raised = true;
    best = m;
    return false;
  }

  // No legal move: mate or stalemate, and nothing stored.
  [[gnu::always_inline]] int32_t End(int32_t legal) {
    if (legal == 0) return in_check ? MatedScore(ply) : 0;
    if (AlphaBetaNode) {
      if (raised)
        StoreHash(t.hash_lock, t.hash_index, t.side, depth, BOUND_EXACT, alpha, &best);
      else
        StoreHash(t.hash_lock, t.hash_index, t.side, depth, BOUND_UPPER, alpha, nullptr);
    }
    return alpha;
  }
};

}  // namespace

int32_t Table::AlphaBeta(int32_t depth, int32_t alpha, int32_t beta) {
  const int32_t p = ply;
  NodeEntry n;
  int32_t answer;
  if (NodeAnswered<true>(*this, depth, alpha, beta, n, answer)) return answer;

  // Tablebases: a position of few men whose table is registered is answered from it.
  if (tb_men > 0 && Kol_figur <= TB_MAX_MEN) {
    int32_t value;
    if (TablebaseValue(*this, value)) return value;
  }

  const int32_t in_check = n.InCheckNow(*this);

  // Futility: a quiet node near the horizon already far above beta.
  if (depth_iter >= FUTILITY_MIN_ITERATION && depth <= FUTILITY_MAX_DEPTH && !in_check && was_capture == 0 &&
      Evaluate(alpha, beta) - FUTILITY_MARGIN >= beta)
    return beta;

  // Null move: not in check, nor after a capture, nor near mate scores, nor
  // without pieces, where zugzwang is likely.
  if (was_capture == 0 && !in_check && beta < NULL_MOVE_BETA_LIMIT && CountPieces(side) >= NULL_MOVE_MIN_PIECES &&
      (depth <= NULL_MOVE_FREE_DEPTH || Evaluate(alpha, beta) >= beta)) {
    side ^= 1;
    const int32_t s = -NullMoveSearch(depth - NULL_MOVE_REDUCTION, -beta, -beta + 1);
    side ^= 1;
    if (s >= beta) return beta;
  }

  MoveList list;
  FillNodeMoves<false>(*this, list, in_check);

  // The stored move first, then the previous iteration's line, then by key.
  if (n.have_hash_move)
    ScoreMovesHashFirst(*this, list, n.hash_from, n.hash_to, n.hash_promo);
  else
    ScoreMoves(*this, list);
  FollowPreviousLine(list, p);

  AlphaBetaMoves<true> node{*this, MovesByKey(list), depth, beta, p, in_check, alpha};
  return RunMoveLoop(*this, node);
}

int32_t Table::NullMoveSearch(int32_t depth, int32_t alpha, int32_t beta) {
  const int32_t p = ply;
  // No repetition test, transposition probe nor tablebases below a null move.
  NodeEntry n;
  int32_t answer;
  if (NodeAnswered<false>(*this, depth, alpha, beta, n, answer)) return answer;

  const int32_t in_check = n.InCheckNow(*this);
  MoveList list;
  FillNodeMoves<false>(*this, list, in_check);
  ScoreMoves(*this, list);
  FollowPreviousLine(list, p);

  AlphaBetaMoves<false> node{*this, MovesByKey(list), depth, beta, p, in_check, alpha};
  return RunMoveLoop(*this, node);
}
