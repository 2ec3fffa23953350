// The engine's state for in-process tests: its start-up tables once per
// process, a transposition table of a fixed size, so that node counts do
// not depend on which test allocated first, and the globals at their
// defaults.
#pragma once

constexpr unsigned TEST_HASH_ENTRIES = 65536;

// Safe to call from every test.
void InitEngineForTests();

// Every global at its start-up value through start-up's own resets, the
// settings as start-up sets them before reading its file; the tablebases'
// registrations and values are their fixture's. The board is the caller's.
void ResetEngineGlobals();

// The same with the log off, for tests that print: their output is not kept.
void ResetEngineGlobalsWithoutLog();
