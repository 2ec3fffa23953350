// The interior nodes of the search and the node below a null move.
#include "board/attacks.h"
#include "board/movegen.h"
#include "search/control.h"
#include "board/game_history.h"
#include "search/line.h"
#include "search/ordering.h"
#include "search/search.h"
#include "search/tb_step.h"
#include "search/tt.h"
#include "tablebase/tablebase.h"

namespace {

// Input first, then the clock; true when the node must return its alpha.
inline bool SearchStops() {
  if (stop_search != 1 && InputAvailable()) stop_search = 1;
  if (stop_search == 1) return true;
  if (ClockRanOut()) {
    stop_search = 1;
    return true;
  }
  return false;
}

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
    // 14.1 Next move by key.
    const Move m = PickNext(list);
    t.MakeMove(m.posFrom, m.posTo, m.posInfo, rec);
    // 14.2 Own king left attacked.
    if (InCheck(t, t.side)) {
      t.TakeBack(rec);
      continue;
    }
    // 14.3
    ++legal;
    ++ply;
    t.side ^= 1;
    // 14.4 Check extension.
    const int32_t child_depth = InCheck(t, t.side) ? depth : depth - 1;
    // 14.5
    const int32_t s = -t.AlphaBeta(child_depth, -beta, -alpha);
    // 14.6
    t.TakeBack(rec);
    t.side ^= 1;
    // 14.7 A stopped search unwinds at once; the caller resets the ply.
    if (stop_search) return alpha;
    // 14.8
    --ply;
    // 14.9
    if (s <= alpha) continue;
    // 14.10
    improve_history[m.posFrom][m.posTo] += depth;
    // 14.11 Cut-off.
    if (s >= beta) {
      cutoff_history[m.posFrom][m.posTo] -= depth;
      if (WithStores) StoreHash(t.hash_lock, t.hash_index, t.side, depth, BOUND_LOWER, s, &m);
      return s;
    }
    // 14.12
    alpha = s;
    UpdateLine(p, m);
    raised = true;
    best = m;
  }

  // 15. End.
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

  // 1. Empty line.
  length_vetka[p] = p;

  // 2. Repetition of the game's positions near the root.
  if (p <= REPETITION_MAX_PLY && IsRepetition(side, Array)) return 0;

  // 3. Ply limit.
  if (p >= PLY_LIMIT) return Quiescence(alpha, beta);

  // 4. Horizon: only a node in check searches on.
  int32_t in_check = 0;
  bool check_tested = false;
  if (depth <= 0) {
    in_check = InCheck(*this, side);
    check_tested = true;
    if (!in_check) return Quiescence(alpha, beta);
  }

  // 5. Count the node.
  ++TotalNodes;

  // 6. Transposition probe. The stored move is copied: children may overwrite the slot.
  bool have_hash_move = false;
  int32_t hash_from = 0, hash_to = 0, hash_promo = 0;
  {
    const HashEntry& e = HashSlot(hash_index);
    if (e.lock == hash_lock && e.side == side) {
      if (e.depth >= depth) {
        if (e.bound == BOUND_EXACT) return e.score;
        if (e.bound == BOUND_LOWER && e.score >= beta) return e.score;
        if (e.bound == BOUND_UPPER && e.score <= alpha) return e.score;
      } else if (depth - e.depth <= HASH_MOVE_MAX_GAP && e.has_move == 1) {
        have_hash_move = true;
        hash_from = e.from;
        hash_to = e.to;
        hash_promo = e.promo;
      }
    }
  }

  // 7. Input and clock.
  if (SearchStops()) return alpha;

  // 8. Tablebases.
  if (tb_men > 0 && Kol_figur <= TB_MAX_MEN) {
    int32_t value;
    if (TablebaseValue(*this, value)) return value;
  }

  // 9. Check test, unless the horizon made it.
  if (!check_tested) in_check = InCheck(*this, side);

  // 10. Futility.
  if (depth_iter >= FUTILITY_MIN_ITERATION && depth <= FUTILITY_MAX_DEPTH && !in_check && was_capture == 0 &&
      Evaluate(alpha, beta) - FUTILITY_MARGIN >= beta)
    return beta;

  // 11. Null move.
  if (was_capture == 0 && !in_check && beta < NULL_MOVE_BETA_LIMIT && CountPieces(side) >= NULL_MOVE_MIN_PIECES &&
      (depth <= NULL_MOVE_FREE_DEPTH || Evaluate(alpha, beta) >= beta)) {
    side ^= 1;
    const int32_t s = -NullMoveSearch(depth - NULL_MOVE_REDUCTION, -beta, -beta + 1);
    side ^= 1;
    if (s >= beta) return beta;
  }

  // 12. Generate.
  MoveList list;
  list.count = 0;
  move_list = &list;
  if (in_check)
    GenerateEvasions(*this, side);
  else
    GenerateMoves(*this, side);

  // 13. Ordering keys, then the previous line's move.
  if (have_hash_move)
    ScoreMovesHashFirst(*this, list, hash_from, hash_to, hash_promo);
  else
    ScoreMoves(*this, list);
  FollowPreviousLine(list, p);

  // 14., 15. Move loop and end.
  return SearchMoves<true>(*this, list, depth, alpha, beta, p, in_check);
}

int32_t Table::NullMoveSearch(int32_t depth, int32_t alpha, int32_t beta) {
  const int32_t p = ply;

  // 1. Empty line.
  length_vetka[p] = p;

  // 2. Ply limit.
  if (p >= PLY_LIMIT) return Quiescence(alpha, beta);

  // 3. Horizon.
  int32_t in_check = 0;
  bool check_tested = false;
  if (depth <= 0) {
    in_check = InCheck(*this, side);
    check_tested = true;
    if (!in_check) return Quiescence(alpha, beta);
  }

  // 4. Count the node; input and clock.
  ++TotalNodes;
  if (SearchStops()) return alpha;

  // 5. Check test, generation, keys and the previous line's move.
  if (!check_tested) in_check = InCheck(*this, side);
  MoveList list;
  list.count = 0;
  move_list = &list;
  if (in_check)
    GenerateEvasions(*this, side);
  else
    GenerateMoves(*this, side);
  ScoreMoves(*this, list);
  FollowPreviousLine(list, p);

  // 6., 7. The alpha-beta node's move loop and end, without stores.
  return SearchMoves<false>(*this, list, depth, alpha, beta, p, in_check);
}
