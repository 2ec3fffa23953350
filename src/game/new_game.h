// The start of a new game: position, clock, counters and history reset.
#pragma once
#include "board/table.h"

void NewGame(Table& t);
