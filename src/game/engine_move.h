// The engine's move on a table: the game's own, or a copy of it that an
// analysis moves on.
#pragma once
#include "board/table.h"

// An analysis's move is no move of the game: it claims nothing and never
// resigns, and its hint is its own best move.
enum class MoveUse { GAME, ANALYSIS };

void EngineMove(Table& t, MoveUse use);
