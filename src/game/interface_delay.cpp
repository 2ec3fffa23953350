#include "game/interface_delay.h"

// Microseconds, so that the division's truncation does not wear the mean
// down sample by sample.
DelayEstimate AddDelaySample(DelayEstimate estimate, int64_t sample_ms) {
  if (sample_ms > DELAY_SAMPLE_BOUND_MS || sample_ms < -DELAY_SAMPLE_BOUND_MS) return estimate;
  const int64_t sample_us = sample_ms > 0 ? sample_ms * US_PER_MS : 0;
  if (estimate.samples < DELAY_WINDOW) ++estimate.samples;
  estimate.mean_us += (sample_us - estimate.mean_us) / estimate.samples;
  return estimate;
}
