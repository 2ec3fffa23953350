/*
 * Process start-up: ignores SIGINT, then makes a first Ticks call.
 */
#include "base/platform.h"

#include "base/platform_clock.h"

#include <csignal>

namespace platform {

void Start() {
  std::signal(SIGINT, SIG_IGN);
  Ticks();
}

}  // namespace platform
