// Every mutable table of the evaluation.
#include "eval/eval.h"

PstSet piece_square_tables = PositionalTables();
PawnHashEntry* pawn_hash_table = nullptr;
