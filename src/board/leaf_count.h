// Perft's last ply: the legal moves of the side to move, counted without
// generating or making them.
#pragma once
#include "board/table.h"

// The side to move must not be in check and must have its king on the
// board. The position is as before when it returns.
uint32_t CountLegalMovesOutOfCheck(Table& t);
