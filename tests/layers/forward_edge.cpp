// Compiled with the board layer's include view: the platform layer lies
// below it and is found.
#include "base/platform.h"
#include "board/table.h"
