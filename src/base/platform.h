// The platform layer: a millisecond tick counter, standard input and the
// opening of regular files.
//
// The tick counter is the monotonic clock; a helper thread also keeps a copy
// of it in memory, so that tests of the clock at every node cost a load.
//
// Standard input is read through the program's own buffer over read(2), so
// that the test for waiting input sees words already read but not yet
// taken. Input is waiting when that buffer holds an unread non-blank byte,
// or when the descriptor itself has data or has reached its end; a helper
// thread blocked in poll(2) keeps the latter in a flag, so the test costs no
// system call.
//
// Files that must be regular (the tables) are opened through one helper that
// refuses anything else without blocking on it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace platform {

// Monotonic milliseconds, truncated to 32 bits; take differences unsigned.
uint32_t Ticks();

// The same count as a memory read, for clock tests at a high rate: a helper
// thread, started by the first Ticks(), keeps it within a millisecond or so
// of Ticks() (never ahead of it).
uint32_t CachedTicks();

// Cheap, never blocks, never consumes.
bool InputWaiting();

// Reads the next blank-delimited word into word (capacity cap, cap >= 2):
// a longer word is cut and its rest discarded; last, when given, receives the
// word's real last character. False at end of input.
bool ReadWord(char* word, size_t cap, char* last = nullptr);

// Start-up: SIGINT ignored (interfaces send it to engines on this platform;
// it must not kill us) and the clock's keeper started, before the large
// allocations take the address space that a thread's stack needs.
void Start();

// A block for a large table probed at random: aligned to 2 MB and offered
// to the kernel for huge pages, so that its probes cost far fewer TLB
// misses. Null when the memory is not there; release it with std::free.
void* AllocateLarge(size_t bytes);

// Opens path for reading as raw bytes when it names a regular file (after
// symbolic links); null for anything else, a directory, a FIFO or a device,
// and when it cannot be opened. The open never waits, not even on a FIFO
// that nobody writes.
std::FILE* OpenRegularFile(const char* path);

// Tests: read from another descriptor (a pipe) instead of standard input,
// dropping whatever the buffer holds.
void ResetInput(int fd);

}  // namespace platform
