// Ordering of the root moves between iterations.
#pragma once
#include "board/types.h"

// Stable bubble sort of the root moves by root_scores, highest first: equal
// scores keep their order, so the previous best stays in front.
void SortRootMoves(MoveList& roots);
