// The capture search at the horizon.
#include "board/attacks.h"
#include "board/movegen.h"
#include "search/control.h"
#include "search/line.h"
#include "search/node.h"
#include "search/ordering.h"
#include "search/search.h"
#include "search/tt.h"

int32_t Table::Quiescence(int32_t alpha, int32_t beta) {
  const int32_t p = ply;

  // The clock only: input is not polled here.
  ++TotalNodes;
  if (NodeStops<false>()) return alpha;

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

  // Generate: all evasions in check, else captures and promotions.
  MoveList list;
  if (in_check)
    GenerateEvasions(*this, side, list);
  else
    GenerateCaptures(*this, side, list);
  ScoreMoves(*this, list);
  FollowPreviousLine(list, p);

  int32_t legal = 0;
  UndoRecord rec;
  while (list.count > 0) {
    const Move m = PickNext(list);
    MakeMove(m.posFrom, m.posTo, m.posInfo, rec);
    PrefetchChild(*this);
    // A pseudo-legal move that leaves the own king attacked is skipped.
    if (InCheck(*this, side)) {
      TakeBack(rec);
      continue;
    }
    ++ply;
    ++legal;
    // Ply limit: the position after the move, valued for the mover.
    if (ply >= PLY_LIMIT) {
      const int32_t v = Evaluate(alpha, beta);
      TakeBack(rec);
      --ply;
      return v;
    }
    length_vetka[ply] = ply;
    side ^= 1;
    const int32_t s = -Quiescence(-beta, -alpha);
    TakeBack(rec);
    side ^= 1;
    --ply;
    if (s <= alpha) continue;
    if (s >= beta) return beta;
    alpha = s;
    UpdateLine(p, m);
  }

  // Mated when in check without a legal evasion; else stand pat stands.
  if (legal == 0 && in_check) return MatedScore(ply);
  return alpha;
}
