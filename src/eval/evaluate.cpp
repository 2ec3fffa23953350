// Placeholder until the evaluation lands.
#include "eval/eval.h"

void InitPieceSquareTables() {}
void AllocPawnHash() {}
int32_t Table::Evaluate(int32_t, int32_t) { return 0; }
