#include "tablebase/index/alloc.h"

#include <cstdlib>

#include "base/output.h"

void* TbAlloc(int32_t size) {
  // A negative size is a fault of the caller; treat it like a failed request
  // rather than let it turn into a huge unsigned one.
  void* block = size >= 0 ? std::malloc(size > 0 ? static_cast<size_t>(size) : 1) : nullptr;
  if (block == nullptr) {
    PrintUnlogged("*** Cannot allocate %d bytes of memory\n", size);
    std::exit(1);
  }
  return block;
}
