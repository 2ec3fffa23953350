// Static evaluation: material and piece-square tables, pawn structure
// through the pawn hash, piece terms and king safety.
#pragma once
#include "board/table.h"

void InitPieceSquareTables();
void AllocPawnHash();
