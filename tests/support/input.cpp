#include "support/input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "base/platform_input.h"

void UseQuietInput() {
  static int quiet[2] = {-1, -1};
  if (quiet[0] < 0 && pipe(quiet) != 0) return;
  platform::ResetInput(quiet[0]);
}

void PipeInputTest::SetUp() {
  ASSERT_EQ(pipe(fds_), 0);
  platform::ResetInput(fds_[0]);
}

void PipeInputTest::TearDown() {
  UseQuietInput();
  close(fds_[0]);
  if (fds_[1] >= 0) close(fds_[1]);
}

void PipeInputTest::Write(const std::string& text) {
  ASSERT_EQ(write(fds_[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

void PipeInputTest::CloseInput() {
  close(fds_[1]);
  fds_[1] = -1;
}

std::string PipeInputTest::Word() {
  char word[16];
  return platform::ReadWord(word, sizeof word) ? word : "(end)";
}

namespace {

// Every test starts on the quiet pipe: the test runner's own standard input
// may be closed or at its end, which the searches would read as waiting input.
struct QuietInputEnvironment : ::testing::Environment {
  void SetUp() override { UseQuietInput(); }
};

const auto* const quiet_environment = ::testing::AddGlobalTestEnvironment(new QuietInputEnvironment);

}  // namespace
