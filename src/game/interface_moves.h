// Moves sent by the interface, the draw claims after them, and the engine's
// answer.
#pragma once
#include "board/table.h"

// Plays the word when it names a legal move of `legal` (the side to move's
// legal list), records it, claims draws and lets the engine answer.
// False when the word is no move; nothing is changed then. A pawn move to
// the last rank needs its promotion letter.
bool PlayInterfaceMove(Table& t, const char* word, const MoveList& legal);

// A word the move reader takes for a move: two square names, file letter
// then rank digit in lower case, and at most one character more, which a
// promotion needs and any other move ignores. Such a word that is no legal
// move is answered as an illegal move.
bool IsMoveShaped(const char* word);
