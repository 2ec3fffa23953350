// The entry the search's nodes share. The alpha-beta node and the node
// below a null move open alike: the node's line row, the hand-over to the
// capture search at the ply limit and at a quiet horizon, the node count
// and the stop test. Only the alpha-beta node also answers repetitions and
// probes the transposition table, between the count and the stop test. The
// capture search counts its node and makes a stop test of its own, and
// shares the table's bound test.
//
// NodeEntry carries what the entry learnt into the node's body: the check
// test, when the horizon made it, and the stored move to try first.
#pragma once
#include "board/attacks.h"
#include "board/game_history.h"
#include "board/table.h"
#include "search/search.h"
#include "search/state.h"
#include "search/stop.h"
#include "search/tt.h"

struct NodeEntry {
  int32_t in_check = 0;
  bool check_tested = false;
  bool have_hash_move = false;
  int32_t hash_from = 0, hash_to = 0, hash_promo = 0;

  // The check test, made once per node.
  [[gnu::always_inline]] int32_t InCheckNow(const Table& t) {
    if (!check_tested) {
      in_check = InCheck(t, t.side);
      check_tested = true;
    }
    return in_check;
  }
};

// The entry stored for this position, or null.
[[gnu::always_inline]] inline const HashEntry* StoredEntry(const Table& t) {
  const HashEntry& e = HashSlot(t.hash_index);
  return e.lock == t.hash_lock && e.side == t.side ? &e : nullptr;
}

// Whether a stored score answers the node within its window.
[[gnu::always_inline]] inline bool BoundSettles(const HashEntry& e, int32_t alpha, int32_t beta) {
  return e.bound == BOUND_EXACT || (e.bound == BOUND_LOWER && e.score >= beta) ||
         (e.bound == BOUND_UPPER && e.score <= alpha);
}

// The entry of the alpha-beta node and, with AlphaBetaNode false, of the node
// below a null move, which neither tests repetitions nor probes the table.
// True when the node is answered here, with its score.
template <bool AlphaBetaNode>
[[gnu::always_inline]] inline bool NodeAnswered(Table& t, int32_t depth, int32_t alpha, int32_t beta, NodeEntry& n,
                                                int32_t& score) {
  const int32_t p = ply;
  length_vetka[p] = p;

  // Repetition of the game's positions near the root.
  if (AlphaBetaNode && p <= REPETITION_MAX_PLY && IsRepetition(t.side, t.Array)) {
    score = 0;
    return true;
  }

  // The ply limit, and the horizon, where only a node in check searches on.
  if (p >= PLY_LIMIT || (depth <= 0 && !n.InCheckNow(t))) {
    score = t.Quiescence(alpha, beta);
    return true;
  }

  ++TotalNodes;

  // Transposition probe. The stored move is copied: children may overwrite the slot.
  if (AlphaBetaNode) {
    if (const HashEntry* e = StoredEntry(t)) {
      if (e->depth >= depth) {
        if (BoundSettles(*e, alpha, beta)) {
          score = e->score;
          return true;
        }
      } else if (depth - e->depth <= HASH_MOVE_MAX_GAP && e->has_move == 1) {
        n.have_hash_move = true;
        n.hash_from = e->from;
        n.hash_to = e->to;
        n.hash_promo = e->promo;
      }
    }
  }

  if (NodeStops()) {
    score = alpha;
    return true;
  }
  return false;
}
