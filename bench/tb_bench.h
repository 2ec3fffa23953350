// Speed of the tablebase access: the search's step on a cache hit, and
// searches of few men with and without tables.
#pragma once

// Prints its figures. Needs the engine's start-up tables, the pawn hash and
// a transposition table; sets up tables of its own in a temporary directory
// and leaves none registered.
void BenchTablebases();
