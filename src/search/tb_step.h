// The search's access to the endgame tablebases.
#pragma once
#include "board/table.h"

// The tablebase value of a position of few men, when the table of its
// material class and side to move is registered. Returns false ("no value")
// when there is none, and the node searches on.
bool TablebaseValue(const Table& t, int32_t& value);
