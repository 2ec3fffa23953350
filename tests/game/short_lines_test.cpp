// The command loop in-process, for what the protocol cannot show: a
// command on a line too short for its values leaves every value it would
// set as it was, the ones that are only logged included.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "base/platform_input.h"
#include "board/table.h"
#include "game/commands.h"
#include "game/globals.h"
#include "search/state.h"
#include "support/engine_state.h"
#include "support/input.h"
#include "support/position_support.h"

namespace {

// Runs the loop over the text, which ends with "quit"; returns its output.
std::string RunLoop(Table& t, const std::string& text) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  // Small enough for the pipe's buffer, so the write cannot block.
  const bool written = write(fds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fds[1]);
  platform::ResetInput(fds[0]);
  testing::internal::CaptureStdout();
  if (written) CommandLoop(t);
  const std::string out = testing::internal::GetCapturedStdout();
  UseQuietInput();
  close(fds[0]);
  return written ? out : "no write";
}

struct ClockValues {
  int32_t time_left, otim, all_moves_game, session_base, st_mode, st_time, max_depth;
  int64_t time_plus;
};

ClockValues Current() {
  return ClockValues{time_left, otim, all_moves_game, session_base, ST_MODE, st_time, max_depth, time_plus};
}

TEST(ShortLines, LeaveEveryValueAsItWas) {
  InitEngineForTests();
  ResetEngineGlobalsWithoutLog();
  Table t;
  t.SetStartPosition();
  EXPECT_EQ(RunLoop(t, "level 30 0:20 2\ntime 500\notim 700\nsd 5\nquit\n"), "");
  const ClockValues set = Current();
  EXPECT_EQ(set.otim, 700);
  EXPECT_EQ(set.time_left, 500);
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"otim", "Error (missing value): otim"},       {"otim \t", "Error (missing value): otim"},
      {"time", "Error (missing value): time"},       {"level 10 0:05", "Error (missing value): level 10 0:05"},
      {"level 10", "Error (missing value): level 10"}, {"st", "Error (missing value): st"},
      {"sd", "Error (missing value): sd"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunLoop(t, std::string(c.line) + "\nquit\n"), c.error + std::string("\n")) << c.line;
    const ClockValues now = Current();
    EXPECT_EQ(now.otim, set.otim) << c.line;
    EXPECT_EQ(now.time_left, set.time_left) << c.line;
    EXPECT_EQ(now.all_moves_game, set.all_moves_game) << c.line;
    EXPECT_EQ(now.session_base, set.session_base) << c.line;
    EXPECT_EQ(now.time_plus, set.time_plus) << c.line;
    EXPECT_EQ(now.st_mode, set.st_mode) << c.line;
    EXPECT_EQ(now.st_time, set.st_time) << c.line;
    EXPECT_EQ(now.max_depth, set.max_depth) << c.line;
  }
  ResetEngineGlobals();
}

}  // namespace
