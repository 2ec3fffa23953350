// Compiled with the board layer's include view: the game layer lies above
// it, so this include must not be found.
#include "game/globals.h"
