#include "base/platform_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool SameIdentity(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the open descriptor fd is a regular file that also goes back to
// blocking, now that no open can wait on it.
bool RegularAndBlocking(int fd, struct stat& st) {
  const int flags = fcntl(fd, F_GETFL);
  return fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// Read and write for all, less the umask, as the standard library creates.
constexpr mode_t NEW_FILE_MODE = 0666;

}  // namespace

std::FILE* OpenRegularFile(const char* path) {
  // Without O_NONBLOCK the open of a FIFO would wait for a writer.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  std::FILE* f = RegularAndBlocking(fd, st) ? fdopen(fd, "rb") : nullptr;
  if (f == nullptr) close(fd);
  return f;
}

std::FILE* OpenOwnFileToRewrite(const char* path) {
  // No O_TRUNC: the file is emptied only once the caller has seen what it
  // is. O_NONBLOCK keeps a FIFO from holding the open.
  const int fd = open(path, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, NEW_FILE_MODE);
  if (fd < 0) return nullptr;
  struct stat st;
  // Another hard link is another file's name too: emptying would lose it.
  std::FILE* f = RegularAndBlocking(fd, st) && st.st_nlink == 1 ? fdopen(fd, "wb") : nullptr;
  if (f == nullptr) close(fd);
  return f;
}

bool EmptyFile(std::FILE* f) { return ftruncate(fileno(f), 0) == 0; }

bool IsSameFile(std::FILE* f, const char* path) {
  struct stat open_file, named;
  return fstat(fileno(f), &open_file) == 0 && stat(path, &named) == 0 && SameIdentity(open_file, named);
}

bool IsSameFile(std::FILE* a, std::FILE* b) {
  struct stat first, second;
  return fstat(fileno(a), &first) == 0 && fstat(fileno(b), &second) == 0 && SameIdentity(first, second);
}

bool IsSameFile(const char* a, const char* b) {
  struct stat first, second;
  return stat(a, &first) == 0 && stat(b, &second) == 0 && SameIdentity(first, second);
}

}  // namespace platform
