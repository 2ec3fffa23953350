// The tests that stop a running search: waiting input, a stop already
// raised, and the clock, read at every node kind in its own rhythm.
#pragma once
#include "board/types.h"
#include "search/state.h"

// Off only while a search must end by itself, with its whole value: then
// waiting input stops nothing.
extern bool input_stops_search;

// The clock is not read at nodes whose count has these bits all clear.
constexpr u32 CLOCK_SKIP_MASK = 0x7FF;
// Of the other nodes, those whose count has these bits all clear read the
// clock itself instead of its copy in memory.
constexpr u32 CLOCK_SELF_MASK = 0x3F;
// The capture search looks for waiting input only at nodes whose count has
// these bits all clear.
constexpr u32 CAPTURE_INPUT_MASK = 0x3F;

// Non-zero when there is input to read. Never blocks and leaves the input
// where it is; a watcher thread's flags answer it without a system call,
// unless no thread could be started and it has to poll.
int32_t InputAvailable();

// True when the allotment is spent (unsigned tick arithmetic): from the
// clock, and from the clock's copy in memory for the tests at every node.
bool TimeIsUp();
bool CachedTimeIsUp();

// The interior nodes' clock test: skipped at every 2048th node. The copy
// in memory is only as fresh as the thread that keeps it, which a busy
// system may leave asleep for tens of milliseconds: every few dozen nodes
// the clock itself is read, so that the stop never waits for that thread.
inline bool ClockRanOut() {
  const u32 n = TotalNodes;
  if ((n & CLOCK_SKIP_MASK) == 0) return false;
  return (n & CLOCK_SELF_MASK) == 0 ? TimeIsUp() : CachedTimeIsUp();
}

// Waiting input stops the search, unless it must end by itself.
[[gnu::always_inline]] inline bool InputStops() { return InputAvailable() && input_stops_search; }

// The clock's stop, shared by every node kind: raises the flag when it ran out.
[[gnu::always_inline]] inline bool ClockStops() {
  if (!ClockRanOut()) return false;
  stop_search = 1;
  return true;
}

// True when an alpha-beta node must return its alpha: waiting input and a
// stop already raised end it before the clock is read.
[[gnu::always_inline]] inline bool NodeStops() {
  if (stop_search != 1 && InputStops()) stop_search = 1;
  return stop_search == 1 || ClockStops();
}

// The same for a capture node, whose stop matters as much, since a crowded
// position's captures alone can outlast any clock. Capture nodes are the
// most, so they look for input only every few dozen nodes: still within
// microseconds.
[[gnu::always_inline]] inline bool CaptureNodeStops() {
  if (stop_search == 1) return true;
  if ((TotalNodes & CAPTURE_INPUT_MASK) == 0 && InputStops()) {
    stop_search = 1;
    return true;
  }
  return ClockStops();
}
