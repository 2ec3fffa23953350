// The test binary's own malloc, calloc and realloc take the place of the C
// library's for the whole process (the executable's symbols come first) and
// hand every request on to the library's allocator, counting it. Memory is
// freed by the library's free as before.
#include "support/malloc_counter.h"

#include <cstddef>
#include <cstdlib>

#ifndef VELLORA_SANITIZED

extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_calloc(size_t count, size_t size);
extern "C" void* __libc_realloc(void* p, size_t size);

namespace {
thread_local unsigned long allocations = 0;
}

extern "C" void* malloc(size_t size) noexcept {
  ++allocations;
  return __libc_malloc(size);
}

extern "C" void* calloc(size_t count, size_t size) noexcept {
  ++allocations;
  return __libc_calloc(count, size);
}

extern "C" void* realloc(void* p, size_t size) noexcept {
  ++allocations;
  return __libc_realloc(p, size);
}

bool AllocationsCounted() { return true; }
unsigned long AllocationsSoFar() { return allocations; }

#else

bool AllocationsCounted() { return false; }
unsigned long AllocationsSoFar() { return 0; }

#endif
