// Preloaded into the engine by a test: every malloc of a megabyte or more is
// written to the file that VELLORA_MALLOC_LOG names, one line per request:
// the byte count, then "ok" or "failed".
#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>

namespace {

constexpr size_t LOGGED_FROM = size_t(1) << 20;

// Formatting and writing without the heap.
void Log(size_t size, bool ok) {
  const char* path = getenv("VELLORA_MALLOC_LOG");
  if (path == nullptr) return;
  char line[40];
  char digits[24];
  int n = 0, d = 0;
  do {
    digits[d++] = static_cast<char>('0' + size % 10);
    size /= 10;
  } while (size > 0);
  while (d > 0) line[n++] = digits[--d];
  for (const char* word = ok ? " ok\n" : " failed\n"; *word; ++word) line[n++] = *word;
  const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (fd < 0) return;
  [[maybe_unused]] const ssize_t written = write(fd, line, static_cast<size_t>(n));
  close(fd);
}

}  // namespace

extern "C" void* malloc(size_t size) {
  using Malloc = void* (*)(size_t);
  static Malloc real = reinterpret_cast<Malloc>(dlsym(RTLD_NEXT, "malloc"));
  void* p = real(size);
  if (size >= LOGGED_FROM) Log(size, p != nullptr);
  return p;
}
