// Static evaluation: material and piece-square tables, pawn structure
// through the pawn hash, piece terms and king safety.
#pragma once
#include "board/table.h"
#include "eval/pawn_hash.h"
#include "eval/pst.h"

// Start-up, once each, before any evaluation.
void InitPieceSquareTables();
void AllocPawnHash();
