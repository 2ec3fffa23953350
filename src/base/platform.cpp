#include "base/platform.h"

#include "base/text.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform {

namespace {

uint32_t ReadClock() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  const uint64_t ms = uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u;
  return static_cast<uint32_t>(ms);
}

// The clock's copy and its keeper, which wakes every millisecond. Without
// the keeper (no thread could be had) the copy is read from the clock.
std::atomic<uint32_t> cached_ticks{0};
std::atomic<bool> ticker_alive{false};
std::once_flag ticker_started;

void KeepTicks() {
  for (;;) {
    cached_ticks.store(ReadClock(), std::memory_order_relaxed);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace

uint32_t Ticks() {
  std::call_once(ticker_started, [] {
    cached_ticks.store(ReadClock(), std::memory_order_relaxed);
    try {
      std::thread(KeepTicks).detach();
      ticker_alive.store(true, std::memory_order_relaxed);
    } catch (const std::system_error&) {
    }
  });
  return ReadClock();
}

uint32_t CachedTicks() {
  return ticker_alive.load(std::memory_order_relaxed) ? cached_ticks.load(std::memory_order_relaxed) : ReadClock();
}

void Start() {
  std::signal(SIGINT, SIG_IGN);
  Ticks();
}

namespace {

constexpr size_t kBufferSize = 1 << 16;

int input_fd = 0;
char buffer[kBufferSize];
size_t pos = 0, len = 0;
bool at_end = false;
// The buffer holds an unread non-blank byte.
std::atomic<bool> buffered_word{false};

// The watcher thread: armed after each read, it waits in poll(2) until the
// descriptor is readable (data or end of input), then raises the flag.
std::atomic<bool> fd_ready{false};
// Never destroyed: the watcher may still wait on them while the process exits.
std::mutex& watch_mutex = *new std::mutex;
std::condition_variable& watch_cv = *new std::condition_variable;
bool armed = false;
uint64_t generation = 0;
bool watcher_started = false;
// No thread could be had: the descriptor is polled by each test instead.
std::atomic<bool> watcher_failed{false};

// Polls with a short timeout so that a descriptor swapped by ResetInput,
// or one closed under it, is dropped within one timeout.
constexpr int kPollMs = 50;

void Watch() {
  std::unique_lock<std::mutex> lock(watch_mutex);
  for (;;) {
    watch_cv.wait(lock, [] { return armed; });
    const uint64_t gen = generation;
    const int fd = input_fd;
    lock.unlock();
    pollfd p{fd, POLLIN, 0};
    const int r = poll(&p, 1, kPollMs);
    lock.lock();
    if (gen == generation && r > 0) {
      fd_ready.store(true, std::memory_order_relaxed);
      armed = false;
    }
  }
}

// Called with watch_mutex held: watch the descriptor afresh.
void ArmLocked() {
  fd_ready.store(false, std::memory_order_relaxed);
  ++generation;
  armed = true;
  if (!watcher_started) {
    watcher_started = true;
    try {
      std::thread(Watch).detach();
    } catch (const std::system_error&) {
      watcher_failed.store(true, std::memory_order_relaxed);
    }
  }
  watch_cv.notify_one();
}

void Arm() {
  std::lock_guard<std::mutex> lock(watch_mutex);
  ArmLocked();
}

void NoteBuffered() {
  bool any = false;
  for (size_t i = pos; i < len && !any; ++i) any = !IsWordBlank(static_cast<unsigned char>(buffer[i]));
  buffered_word.store(any, std::memory_order_relaxed);
}

// Next byte, or -1 at end of input.
int Next() {
  if (pos == len) {
    if (at_end) return -1;
    ssize_t n;
    do n = read(input_fd, buffer, kBufferSize);
    while (n < 0 && errno == EINTR);
    pos = 0;
    len = n > 0 ? static_cast<size_t>(n) : 0;
    if (n <= 0) at_end = true;
    if (!at_end) Arm();
    if (at_end) return -1;
  }
  return static_cast<unsigned char>(buffer[pos++]);
}

}  // namespace

bool InputWaiting() {
  if (buffered_word.load(std::memory_order_relaxed) || fd_ready.load(std::memory_order_relaxed) || at_end) return true;
  if (!watcher_failed.load(std::memory_order_relaxed)) return false;
  pollfd p{input_fd, POLLIN, 0};
  return poll(&p, 1, 0) > 0;
}

bool ReadWord(char* word, size_t cap, char* last) {
  const WordRead r = ReadWordFrom(Next, word, cap);
  NoteBuffered();
  if (last) *last = r.last;
  return r.length >= 0;
}

void ResetInput(int fd) {
  std::lock_guard<std::mutex> lock(watch_mutex);
  input_fd = fd;
  pos = len = 0;
  at_end = false;
  buffered_word.store(false);
  ArmLocked();
}

void* AllocateLarge(size_t bytes) {
  constexpr size_t HUGE_PAGE = size_t{2} << 20;
  void* block = nullptr;
  if (posix_memalign(&block, HUGE_PAGE, bytes) != 0) return nullptr;
#ifdef MADV_HUGEPAGE
  // A hint: where the kernel declines, the block works with small pages.
  const size_t whole = bytes & ~(HUGE_PAGE - 1);
  if (whole) madvise(block, whole, MADV_HUGEPAGE);
#endif
  return block;
}

std::FILE* OpenRegularFile(const char* path) {
  // Without O_NONBLOCK the open of a FIFO would wait for a writer.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  const int flags = fcntl(fd, F_GETFL);
  std::FILE* f = nullptr;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0)
    f = fdopen(fd, "rb");
  if (f == nullptr) close(fd);
  return f;
}

}  // namespace platform
