// The hold of the fuzz targets' input: after each word, a count of tests
// for waiting input see none, whether input waits or not, within a bound
// over all words; then the test answers as before.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "base/platform_input.h"
#include "support/input.h"

namespace {

class InputHold : public PipeInputTest {
 protected:
  // The answers of the next tests: "-" none waiting, "+" waiting.
  static std::string Tests(int n) {
    std::string answers;
    for (int i = 0; i < n; ++i) answers += platform::InputWaiting() ? '+' : '-';
    return answers;
  }
};

TEST_F(InputHold, EachWordHoldsWaitingInputForItsTests) {
  Write("go\nsd 3");
  CloseInput();
  ASSERT_EQ(Word(), "go");
  platform::HoldInput(3, 100);
  EXPECT_EQ(Tests(5), "---++");
  ASSERT_EQ(Word(), "sd");
  EXPECT_EQ(Tests(4), "---+");
  ASSERT_EQ(Word(), "3");
  // The input's end is waiting input too.
  EXPECT_EQ(Tests(4), "---+");
}

TEST_F(InputHold, TheBoundOverAllWordsEndsTheHold) {
  Write("go go go");
  CloseInput();
  ASSERT_EQ(Word(), "go");
  platform::HoldInput(3, 4);
  EXPECT_EQ(Tests(4), "---+");
  ASSERT_EQ(Word(), "go");
  EXPECT_EQ(Tests(2), "-+");
  ASSERT_EQ(Word(), "go");
  EXPECT_EQ(Tests(1), "+");
}

TEST_F(InputHold, ResettingTheInputEndsTheHold) {
  Write("go go\n");
  CloseInput();
  ASSERT_EQ(Word(), "go");
  platform::HoldInput(3, 100);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(write(fds[1], "go go\n", 6), 6);
  platform::ResetInput(fds[0]);
  ASSERT_EQ(Word(), "go");
  EXPECT_EQ(Tests(1), "+");
  UseQuietInput();
  close(fds[0]);
  close(fds[1]);
}

// A test that finds no input spends the hold as well, so that the count
// does not hang on when the watcher thread notices input.
TEST_F(InputHold, TestsWithoutInputCountToo) {
  Write("go\n");
  ASSERT_EQ(Word(), "go");
  platform::HoldInput(2, 100);
  EXPECT_EQ(Tests(2), "--");
  Write("sd\n");
  // Time enough for the watcher to see the line.
  usleep(500 * 1000);
  EXPECT_EQ(Tests(1), "+");
}

}  // namespace
