// Choosing and playing the engine's move, either in the game itself or on
// the scratch copy an analysis works on.
#pragma once
#include "board/table.h"

// An analysis's move is no move of the game: it claims nothing and never
// resigns, and its hint is its own best move.
enum class MoveUse { GAME, ANALYSIS };

void EngineMove(Table& t, MoveUse use);
