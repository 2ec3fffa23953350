// The delay an interface adds to each of the engine's replies: the time
// its clock charges past the time the engine measured itself (the pipe,
// the interface's own reading, a relay, a loaded machine). Each "time"
// that follows one of the engine's game moves tells it, against the clock
// the engine expected; the allotment keeps back what the moves still to
// come will cost in it.
#pragma once
#include <cstdint>

constexpr int64_t US_PER_MS = 1000;

// The mean is over this many of the latest samples.
constexpr int32_t DELAY_WINDOW = 16;
// A difference larger than this either way is no delay but another clock:
// a control's refill counted at another move, an interface with rules of
// its own.
constexpr int64_t DELAY_SAMPLE_BOUND_MS = 1000;

struct DelayEstimate {
  int64_t mean_us;  // the delay learned per reply, microseconds
  int32_t samples;  // samples in the mean, at most DELAY_WINDOW
};

// The estimate with one more sample, in milliseconds: the clock the engine
// expected less the one the interface reported. A negative one counts as
// none; one past the bound is passed over. Until the window is full the
// mean is of all samples, then it moves with each new one.
DelayEstimate AddDelaySample(DelayEstimate estimate, int64_t sample_ms);
