// The interior nodes of the search and the node below a null move.
#include "board/attacks.h"
#include "board/movegen.h"
#include "search/control.h"
#include "search/line.h"
#include "search/node.h"
#include "search/ordering.h"
#include "search/search.h"
#include "search/tb_step.h"
#include "search/tt.h"
#include "tablebase/index/piece_map.h"
#include "tablebase/tablebase.h"

namespace {

// The move loop and end of the alpha-beta node (WithStores) and of the node
// below a null move, which stores nothing.
template <bool WithStores>
[[gnu::always_inline]] inline int32_t SearchMoves(Table& t, MoveList& list, int32_t depth, int32_t alpha,
                                                 int32_t beta, int32_t p, int32_t in_check) {
  int32_t legal = 0;
  bool raised = false;
  Move best{0, 0, 0};
  UndoRecord rec;
  while (list.count > 0) {
    const Move m = PickNext(list);
    t.MakeMove(m.posFrom, m.posTo, m.posInfo, rec);
    PrefetchChild(t);
    // A pseudo-legal move that leaves the own king attacked is skipped.
    if (InCheck(t, t.side)) {
      t.TakeBack(rec);
      continue;
    }
    ++legal;
    ++ply;
    t.side ^= 1;
    // Check extension: a move that gives check is searched a ply deeper.
    const int32_t child_depth = InCheck(t, t.side) ? depth : depth - 1;
    const int32_t s = -t.AlphaBeta(child_depth, -beta, -alpha);
    t.TakeBack(rec);
    t.side ^= 1;
    // A stopped search unwinds at once; the caller resets the ply.
    if (stop_search) return alpha;
    --ply;
    if (s <= alpha) continue;
    improve_history[m.posFrom][m.posTo] += depth;
    if (s >= beta) {
      cutoff_history[m.posFrom][m.posTo] -= depth;
      if (WithStores) StoreHash(t.hash_lock, t.hash_index, t.side, depth, BOUND_LOWER, s, &m);
      return s;
    }
    alpha = s;
    UpdateLine(p, m);
    raised = true;
    best = m;
  }

  // No legal move: mate or stalemate.
  if (legal == 0) return in_check ? MatedScore(ply) : 0;
  if (WithStores) {
    if (raised)
      StoreHash(t.hash_lock, t.hash_index, t.side, depth, BOUND_EXACT, alpha, &best);
    else
      StoreHash(t.hash_lock, t.hash_index, t.side, depth, BOUND_UPPER, alpha, nullptr);
  }
  return alpha;
}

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
  if (in_check)
    GenerateEvasions(*this, side, list);
  else
    GenerateMoves(*this, side, list);

  // The stored move first, then the previous iteration's line, then by key.
  if (n.have_hash_move)
    ScoreMovesHashFirst(*this, list, n.hash_from, n.hash_to, n.hash_promo);
  else
    ScoreMoves(*this, list);
  FollowPreviousLine(list, p);

  return SearchMoves<true>(*this, list, depth, alpha, beta, p, in_check);
}

int32_t Table::NullMoveSearch(int32_t depth, int32_t alpha, int32_t beta) {
  const int32_t p = ply;
  // No repetition test, transposition probe nor tablebases below a null move.
  NodeEntry n;
  int32_t answer;
  if (NodeAnswered<false>(*this, depth, alpha, beta, n, answer)) return answer;

  const int32_t in_check = n.InCheckNow(*this);
  MoveList list;
  if (in_check)
    GenerateEvasions(*this, side, list);
  else
    GenerateMoves(*this, side, list);
  ScoreMoves(*this, list);
  FollowPreviousLine(list, p);

  // The alpha-beta node's move loop, without stores.
  return SearchMoves<false>(*this, list, depth, alpha, beta, p, in_check);
}
