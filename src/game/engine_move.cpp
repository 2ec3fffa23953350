// Placeholder until the engine's move lands.
#include "board/table.h"

void Table::Mashine_chod() {}
