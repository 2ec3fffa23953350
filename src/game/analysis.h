// One analysis of the game's position: the engine thinks and answers as for
// a move of its own, and the game stays as it was.
#pragma once
#include "board/table.h"

void RunAnalysis(const Table& game);
