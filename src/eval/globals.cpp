// Every mutable table of the evaluation. None has a reset: start-up builds
// the tables once and allocates the pawn hash, which nothing clears after.
#include "eval/eval.h"

PstSet piece_square_tables = PositionalTables();
std::array<std::array<int32_t, 64>, 2 * PST_KINDS> pst_by_bit;
PawnHashEntry* pawn_hash_table = nullptr;
PawnSquareSums* pawn_square_sums = nullptr;
