// The score scale of the searches and the margins and limits they prune by.
#pragma once
#include <cstdint>

#include "board/types.h"
#include "search/state.h"

constexpr int32_t MATE_SCORE = 600000;
constexpr int32_t INFINITY_SCORE = 60000001;

// Nodes at this ply or deeper are handed to (or end inside) the quiescence
// search, so no row of the line table is ever written past MAX_PLY - 1.
constexpr int32_t PLY_LIMIT = MAX_PLY - 1;

// Only the game's positions near the root can repeat cheaply enough to test.
constexpr int32_t REPETITION_MAX_PLY = 2;

// A stored move shallower than the node by at most this much is still tried first.
constexpr int32_t HASH_MOVE_MAX_GAP = 3;
// The quiescence search trusts only entries of a real search depth.
constexpr int32_t QUIESCENCE_HASH_MIN_DEPTH = 1;

constexpr int32_t FUTILITY_MIN_ITERATION = 3;
constexpr int32_t FUTILITY_MAX_DEPTH = 2;
constexpr int32_t FUTILITY_MARGIN = 50;

constexpr int32_t NULL_MOVE_REDUCTION = 4;
// Near mate scores a null move proves nothing.
constexpr int32_t NULL_MOVE_BETA_LIMIT = 3000;
// Without pieces zugzwang is too likely.
constexpr int32_t NULL_MOVE_MIN_PIECES = 2;
// Deeper than this the null move is tried only when the static value already reaches beta.
constexpr int32_t NULL_MOVE_FREE_DEPTH = 4;

// Root moves weigh more in the history tables than interior ones.
constexpr int32_t ROOT_HISTORY_FACTOR = 3;

// Score of the side to move when it is checkmated at the given ply.
constexpr int32_t MatedScore(int32_t at_ply) { return at_ply - MATE_SCORE; }

