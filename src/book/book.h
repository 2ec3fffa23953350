// The opening book: two text files of games, one per side, loaded at
// start-up; and the builder that appends games from PGN to both.
#pragma once
#include "board/types.h"

int32_t LoadBook();
Move BookMove();
void BookHint();
void CreateBook(const char* pgn_file);
