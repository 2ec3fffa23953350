#include "base/platform_input.h"

#include "base/text.h"

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform {

namespace {

constexpr size_t BUFFER_SIZE = 1 << 16;

int input_fd = 0;
char buffer[BUFFER_SIZE];
size_t pos = 0, len = 0;
bool at_end = false;
// The last word read ended on a blank within its line, so the line may
// hold more words.
bool line_open = false;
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

// HoldInput's hold: the tests still to hold back since the last word, how
// many each word gives, and how many are left over all words.
uint32_t held_now = 0;
uint32_t hold_per_word = 0;
uint32_t hold_left = 0;

// The watcher's flags alone do not answer a test that finds them down: no
// watcher runs, or a hold counts every test. One flag for both, so that
// such a test reads no more than the flags and this.
std::atomic<bool> look_further{false};

bool HeldBack() {
  if (held_now == 0 || hold_left == 0) return false;
  --held_now;
  --hold_left;
  return true;
}

// Polls with a short timeout so that a descriptor swapped by ResetInput,
// or one closed under it, is dropped within one timeout.
constexpr int POLL_MS = 50;

void Watch() {
  std::unique_lock<std::mutex> lock(watch_mutex);
  for (;;) {
    watch_cv.wait(lock, [] { return armed; });
    const uint64_t gen = generation;
    const int fd = input_fd;
    lock.unlock();
    pollfd p{fd, POLLIN, 0};
    const int r = poll(&p, 1, POLL_MS);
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
      look_further.store(true, std::memory_order_relaxed);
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
    do n = read(input_fd, buffer, BUFFER_SIZE);
    while (n < 0 && errno == EINTR);
    pos = 0;
    len = n > 0 ? static_cast<size_t>(n) : 0;
    if (n <= 0) at_end = true;
    if (!at_end) Arm();
    if (at_end) return -1;
  }
  return static_cast<unsigned char>(buffer[pos++]);
}

// After each word: what the buffer still holds, and whether the word's
// line goes on.
void NoteWord(const WordRead& r, char* last) {
  NoteBuffered();
  held_now = hold_per_word;
  line_open = r.length >= 0 && r.end >= 0 && !IsLineEnd(r.end);
  if (last) *last = r.last;
}

}  // namespace

bool InputWaiting() {
  if (buffered_word.load(std::memory_order_relaxed) || fd_ready.load(std::memory_order_relaxed) || at_end)
    return !HeldBack();
  if (!look_further.load(std::memory_order_relaxed)) return false;
  if (HeldBack() || !watcher_failed.load(std::memory_order_relaxed)) return false;
  pollfd p{input_fd, POLLIN, 0};
  return poll(&p, 1, 0) > 0;
}

bool ReadWord(char* word, size_t cap, char* last) {
  const WordRead r = ReadWordFrom(Next, word, cap);
  NoteWord(r, last);
  return r.length >= 0;
}

LineWord ReadLineWord(char* word, size_t cap, char* last) {
  if (!line_open) {
    if (cap > 0) word[0] = 0;
    return at_end ? LineWord::INPUT_END : LineWord::LINE_END;
  }
  const WordRead r = ReadLineWordFrom(Next, word, cap);
  NoteWord(r, last);
  if (r.length >= 0) return LineWord::WORD;
  return r.end < 0 ? LineWord::INPUT_END : LineWord::LINE_END;
}

bool InputEnded() { return at_end; }

void ResetInput(int fd) {
  std::lock_guard<std::mutex> lock(watch_mutex);
  input_fd = fd;
  pos = len = 0;
  at_end = false;
  line_open = false;
  buffered_word.store(false);
  held_now = hold_per_word = hold_left = 0;
  look_further.store(watcher_failed.load());
  ArmLocked();
}

void HoldInput(uint32_t per_word, uint32_t in_all) {
  held_now = hold_per_word = per_word;
  hold_left = in_all;
  look_further.store(true);
}

}  // namespace platform
