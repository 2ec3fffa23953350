// The start of a new game: the board, and one reset of everything else a
// game keeps (clock and limits, counters, record, history and transposition
// tables).
#pragma once
#include "board/table.h"

// Everything "new" resets but the board.
void ResetGame();

// The start position, with the reset, as the first entry of a new record.
void NewGame(Table& t);
