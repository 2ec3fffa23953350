// The search's access to the endgame tablebases.
#pragma once
#include "board/table.h"

// The tablebase value of a position of few men, read from its class's
// table for the side to move. Returns false ("no value") when that table
// is not registered, and the node searches on.
bool TablebaseValue(const Table& t, int32_t& value);
