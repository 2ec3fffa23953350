// Preloaded into the engine by a test: every malloc of a megabyte or more
// fails, as on a machine without the memory for the transposition table.
#include <dlfcn.h>

#include <cstddef>

namespace {
constexpr size_t REFUSED_FROM = size_t(1) << 20;
}

extern "C" void* malloc(size_t size) {
  using Malloc = void* (*)(size_t);
  static Malloc real = reinterpret_cast<Malloc>(dlsym(RTLD_NEXT, "malloc"));
  if (size >= REFUSED_FROM) return nullptr;
  return real(size);
}

extern "C" int posix_memalign(void** block, size_t alignment, size_t size) {
  using Memalign = int (*)(void**, size_t, size_t);
  static Memalign real = reinterpret_cast<Memalign>(dlsym(RTLD_NEXT, "posix_memalign"));
  if (size >= REFUSED_FROM) return 12;  // ENOMEM
  return real(block, alignment, size);
}
