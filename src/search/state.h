// Search state shared by the searches and their callers: the triangular
// table of best lines (the line found at ply p sits in row p, starting at
// column p and ending before length_vetka[p]), the node counter, the stop
// flag and the clock allotment. Plies stay below MAX_PLY. The globals live
// in globals.cpp. Names kept from the design: see src/README.md, Glossary.
#pragma once
#include "board/types.h"

constexpr int MAX_PLY = 70;

extern Move vetka[MAX_PLY][MAX_PLY];
extern int32_t length_vetka[MAX_PLY];
extern int32_t ply;
// Nodes of the running search: the root, the interior and the capture nodes.
extern u32 TotalNodes;
extern int32_t stop_search;
extern int32_t follow_pv;
extern int32_t root_scores[MAX_MOVES + 1];

// Set before each search, by the engine's move or a suite runner: the
// clock, the side the search plays for, and the iterations.
extern u32 time_begin;
extern u32 time_for_move;
// An allotment that no search reaches.
constexpr u32 NO_TIME_LIMIT = 0xFFFFFFFFu;
extern int32_t root_side;
extern int32_t depth_iter;  // depth of the running iteration
extern int32_t max_depth;   // deepest iteration
constexpr int32_t DEFAULT_MAX_DEPTH = 70;

void ClearVetka();

// The search layer's globals at their start-up values: no line, no count or
// stop, no allotment, the deepest iteration at its default, the history
// tables and the transposition table cleared (its size stays as allocated).
void ResetSearchGlobals();

// Start-up: gives the board's dump of a promotion without a piece the
// search's lines (its node count, the ply and the line), which the board
// cannot see.
void InstallSearchFaultLines();
