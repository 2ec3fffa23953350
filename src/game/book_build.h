// The book builder run from inside a game.
#pragma once

// Builds the book files from a PGN file; the game's record (its positions,
// moves and counts) is afterwards as it was before.
void CreateBookInGame(const char* pgn_file);
