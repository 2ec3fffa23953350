// The engine's state for in-process tests: its start-up tables once per
// process, and a transposition table of a fixed size, so that node counts do
// not depend on which test allocated first.
#pragma once

constexpr unsigned kTestHashEntries = 65536;

// Safe to call from every test.
void InitEngineForTests();
