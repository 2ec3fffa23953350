// Placeholder until the searches land.
#include "board/table.h"

int32_t Table::AlphaBeta(int32_t, int32_t alpha, int32_t) { return alpha; }
int32_t Table::NullMoveSearch(int32_t, int32_t alpha, int32_t) { return alpha; }
int32_t Table::Quiescence(int32_t alpha, int32_t) { return alpha; }
int32_t Table::RootSearch(int32_t, int32_t alpha, int32_t, MoveList&) { return alpha; }
