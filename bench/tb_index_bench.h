// Speed of the tablebase index functions: nanoseconds per call, the piece
// maps filled fresh from a board before every call as the search does.
#pragma once

// Prints one line per measured table (needs nothing set up beforehand).
void BenchTablebaseIndex();
