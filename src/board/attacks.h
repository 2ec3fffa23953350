// Attack and check tests, answered from bitboards and a few cells.
#pragma once
#include "board/table.h"

int32_t IsSquareAttacked(const Table& t, int32_t square, int32_t by_white);
int32_t InCheck(const Table& t, int32_t side);
int32_t IsAttackedThroughSquare(const Table& t, int32_t king_square, int32_t attackers_white, int32_t square);
int32_t IsKingAttackedThrough(const Table& t, int32_t side, int32_t square);
