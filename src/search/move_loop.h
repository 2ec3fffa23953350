// The move loop that the root, the alpha-beta nodes and the capture search
// share: take the next move, make it, pass over it when it leaves the
// mover's own king attacked, search the child with the side to move
// flipped, take the move back and judge the score. The node type supplies
// what differs:
//
//   Next(m)        the next move; false when none is left, or when the
//                  node stops before its next move
//   Following()    the move after that one, or null
//   Settle(t, m)   for a legal move just made: search its child, pass over
//                  it, or end the node with `result`
//   Child(t)       the child's score, called with ply and side advanced
//   UNWINDS_ON_STOP a stopped search leaves the node at once with alpha,
//                  before ply is set back
//   Judge(m, s)    the mover's score of a searched move; true ends the
//                  node with `result`
//   End(legal)     the node's value once Next gives no more moves
//
// The table slots of each move's child are fetched from memory early: the
// first move's before it is made, each following move's while the move
// before it is searched.
//
// Everything is inlined into each node, so no hook costs a call.
#pragma once
#include "board/attacks.h"
#include "board/movegen.h"
#include "board/table.h"
#include "search/prefetch.h"
#include "search/state.h"

enum class MoveStep { SEARCH, PASS, END };

// The moves a node searches: the evasions in check, else every move, or at
// the horizon captures and promotions only. The searches call the
// generators nowhere else.
template <bool CapturesOnly>
[[gnu::always_inline]] inline void FillNodeMoves(const Table& t, MoveList& list, int32_t in_check) {
  if (in_check)
    GenerateEvasions(t, t.side, list);
  else if (CapturesOnly)
    GenerateCaptures(t, t.side, list);
  else
    GenerateMoves(t, t.side, list);
}

template <class Node>
[[gnu::always_inline]] inline int32_t RunMoveLoop(Table& t, Node& node) {
  int32_t legal = 0;
  Move m;
  UndoRecord rec;
  bool more = node.Next(m);
  if (more) PrefetchChildOf(t, m);
  for (; more; more = node.Next(m)) {
    if (const Move* following = node.Following()) PrefetchChildOf(t, *following);
    t.MakeMove(m.posFrom, m.posTo, m.posInfo, rec);
    if (InCheck(t, t.side)) {
      t.TakeBack(rec);
      continue;
    }
    ++legal;
    const MoveStep step = node.Settle(t, m);
    if (step != MoveStep::SEARCH) {
      t.TakeBack(rec);
      if (step == MoveStep::END) return node.result;
      continue;
    }
    ++ply;
    t.side ^= 1;
    const int32_t s = -node.Child(t);
    t.TakeBack(rec);
    t.side ^= 1;
    // The caller of a stopped search resets the ply.
    if (Node::UNWINDS_ON_STOP && stop_search) return node.alpha;
    --ply;
    if (node.Judge(m, s)) return node.result;
  }
  return node.End(legal);
}
