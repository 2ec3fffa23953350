// Counts the heap allocations of the calling thread, for tests that show a
// path allocates nothing. Where the sanitizers own the allocator nothing is
// counted, and AllocationsCounted says so.
#pragma once

bool AllocationsCounted();
unsigned long AllocationsSoFar();
