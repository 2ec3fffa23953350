// The capture search at the horizon.
#include "board/attacks.h"
#include "search/line.h"
#include "search/move_loop.h"
#include "search/node.h"
#include "search/ordering.h"
#include "search/search.h"
#include "search/state.h"
#include "search/stop.h"
#include "search/tt.h"

namespace {

// The move loop's hooks for the capture search. A stopped search goes on
// to each following move, whose node stops at its entry.
struct CaptureMoves {
  static constexpr bool UNWINDS_ON_STOP = false;
  MovesByKey moves;
  const int32_t beta, p, in_check;
  int32_t alpha;
  int32_t result = 0;

  [[gnu::always_inline]] bool Next(Move& m) { return moves.Take(m); }
  [[gnu::always_inline]] const Move* Following() const { return moves.Following(); }

  // At the ply limit the position after the move is valued for the mover,
  // and no further move is tried.
  [[gnu::always_inline]] MoveStep Settle(Table& t, const Move&) {
    if (ply + 1 < PLY_LIMIT) return MoveStep::SEARCH;
    result = t.Evaluate(alpha, beta);
    return MoveStep::END;
  }

  // The child starts with an empty line.
  [[gnu::always_inline]] int32_t Child(Table& child) {
    length_vetka[ply] = ply;
    return child.Quiescence(-beta, -alpha);
  }

  [[gnu::always_inline]] bool Judge(const Move& m, int32_t s) {
    if (s <= alpha) return false;
    if (s >= beta) {
      result = beta;
      return true;
    }
    alpha = s;
    UpdateLine(p, m);
    return false;
  }

  // Mated when in check without a legal evasion; else stand pat stands.
  [[gnu::always_inline]] int32_t End(int32_t legal) { return legal == 0 && in_check ? MatedScore(ply) : alpha; }
};

}  // namespace

int32_t Table::Quiescence(int32_t alpha, int32_t beta) {
  const int32_t p = ply;

  ++TotalNodes;
  if (CaptureNodeStops()) return alpha;

  // Stand pat, in check as well.
  const int32_t e = Evaluate(alpha, beta);
  if (e > alpha) {
    if (e >= beta) return e;
    alpha = e;
  }

  const int32_t in_check = InCheck(*this, side);

  // Transposition probe, scores only.
  if (const HashEntry* h = StoredEntry(*this))
    if (h->depth >= QUIESCENCE_HASH_MIN_DEPTH && BoundSettles(*h, alpha, beta)) return h->score;

  MoveList list;
  FillNodeMoves<true>(*this, list, in_check);
  ScoreMoves(*this, list);
  FollowPreviousLine(list, p);

  CaptureMoves node{MovesByKey(list), beta, p, in_check, alpha};
  return RunMoveLoop(*this, node);
}
