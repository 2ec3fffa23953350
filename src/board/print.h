// Moves and positions as text, through the print-and-log helpers.
#pragma once
#include "board/types.h"

// From-square and to-square names and the new piece's letter for a
// promotion, written at text, which holds MOVE_TEXT_SIZE characters; returns
// its length. No blank follows: callers join moves with one, and no printed
// line ends with one.
constexpr int MOVE_TEXT_SIZE = 6;
int MoveName(int32_t from, int32_t to, int32_t posInfo, char* text);
void PrintMoveList(const MoveList& list);

// The search's lines of the dump that a promotion without a piece prints
// (its node count, and for white its ply and line); installed by the
// search, which the board cannot see.
extern void (*promotion_fault_search_lines)(bool white);
