#include "game/engine.h"

int RunEngine() { return 0; }
