/*
 * Runs a clockless, full-window iterative deepening to a fixed depth: it resets the search state
 * as a search start does, then searches depths 1 through depth, reordering the roots by score
 * after each.
 */
#include "search/fixed_depth.h"

#include "board/keys.h"
#include "board/movegen.h"
#include "base/platform.h"
#include "search/control.h"
#include "search/ordering.h"
#include "search/search.h"
#include "search/tt.h"

FixedDepthResult SearchFixedDepth(Table& t, int32_t depth, MoveList& roots) {
  roots.count = 0;
  // GenerateLegalMoves fills the list that move_list points at, so roots receives the legal moves.
  move_list = &roots;
  GenerateLegalMoves(t, t.side);
  ScoreMoves(t, roots);
  ClearHistory();
  t.pawn_hash = ComputePawnHash(t);
  t.hash_lock = ComputeHashLock(t);
  t.hash_index = ComputeHashIndex(t);
  hash_age = hash_age == '1' ? '0' : '1';
  TotalNodes = 0;
  ClearVetka();
  length_vetka[0] = 0;
  time_begin = platform::Ticks();
  // An allotment no search reaches, so only the stop flag can cut an iteration short.
  time_for_move = 0xFFFFFFFFu;
  stop_search = 0;

  FixedDepthResult r{0, Move{0, 0, 0}, 0};
  for (depth_iter = 1; depth_iter <= depth; ++depth_iter) {
    for (int i = 1; i <= roots.count; ++i) root_scores[i] = 0;
    ply = 0;
    follow_pv = 1;
    stop_search = 0;
    r.score = t.RootSearch(depth_iter, -INFINITY_SCORE, INFINITY_SCORE, roots);
    if (stop_search) break;
    SortRootMoves(roots);
  }
  if (roots.count > 0) r.best = roots.moves[1];
  r.nodes = TotalNodes;
  return r;
}
