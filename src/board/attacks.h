// Attack and check tests, answered from bitboards and a few cells.
#pragma once
#include "board/colour.h"
#include "board/squares.h"
#include "board/table.h"

// A side whose king square holds no king of its own (a set-up without one,
// or with another man put there) has no king: it attacks nothing with it and
// is never in check.
inline bool HasKing(const Table& t, int32_t side) {
  return side == 0 ? Colour<true>::HasKing(t) : Colour<false>::HasKing(t);
}

int32_t IsSquareAttacked(const Table& t, int32_t square, int32_t by_white);
int32_t InCheck(const Table& t, int32_t side);
int32_t IsAttackedThroughSquare(const Table& t, int32_t king_square, int32_t attackers_white, int32_t square);
int32_t IsKingAttackedThrough(const Table& t, int32_t side, int32_t square);
