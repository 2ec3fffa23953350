#include "support/input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "base/platform_input.h"

void UseQuietInput() {
  static int quiet[2] = {-1, -1};
  if (quiet[0] < 0 && pipe(quiet) != 0) return;
  platform::ResetInput(quiet[0]);
}

namespace {

// Every test starts on the quiet pipe: the test runner's own standard input
// may be closed or at its end, which the searches would read as waiting input.
struct QuietInputEnvironment : ::testing::Environment {
  void SetUp() override { UseQuietInput(); }
};

const auto* const quiet_environment = ::testing::AddGlobalTestEnvironment(new QuietInputEnvironment);

}  // namespace
