// The sink's formatted print: the bytes that reach standard output and the
// log, and that each line end is flushed as PrintLine flushes it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "base/output.h"
#include "support/files.h"

namespace {

struct Printed {
  std::string out;
  bool log_written;
  std::string log;
};

// What print() sends to standard output and to the log, run in a scratch
// directory with the log on or off.
Printed RunPrinting(int32_t log, const std::function<void()>& print) {
  Printed p{"", false, ""};
  char dir[] = "/tmp/vellora-output-XXXXXX";
  char cwd[4096];
  if (!mkdtemp(dir) || !getcwd(cwd, sizeof cwd) || chdir(dir) != 0) {
    ADD_FAILURE() << "no scratch directory";
    return p;
  }
  const int32_t saved = log_on;
  log_on = log;
  testing::internal::CaptureStdout();
  print();
  std::fflush(stdout);
  p.out = testing::internal::GetCapturedStdout();
  log_on = saved;
  p.log_written = access(LOG_FILE_NAME, F_OK) == 0;
  p.log = ReadWholeFile(LOG_FILE_NAME);
  std::remove(LOG_FILE_NAME);
  EXPECT_EQ(chdir(cwd), 0);
  rmdir(dir);
  return p;
}

TEST(PrintFormatted, SendsTheSameBytesToOutputAndLog) {
  const std::string line_999(999, 'x');
  const std::string room_less_one(255, 'r'), room(256, 'r');
  struct Case {
    const char* what;
    std::function<void()> print;
    std::string text;
  };
  const Case cases[] = {
      {"lines", [] { PrintFormatted("Total: %d\nSolutions: %d\n", 5, 3); }, "Total: 5\nSolutions: 3\n"},
      {"no line end", [] { PrintFormatted("move: %s%s Speed: %u", "e2e4 ", "Ok", 7u); }, "move: e2e4 Ok Speed: 7"},
      {"empty lines", [] { PrintFormatted("\n\nNoSolitions\n"); }, "\n\nNoSolitions\n"},
      {"nothing", [] { PrintFormatted("%s", ""); }, ""},
      {"a long line", [&] { PrintFormatted("Skipped: %s\n", line_999.c_str()); }, "Skipped: " + line_999 + "\n"},
      {"just short of the room", [&] { PrintFormatted("%s", room_less_one.c_str()); }, room_less_one},
      {"the room's size", [&] { PrintFormatted("%s", room.c_str()); }, room},
      {"after a fragment", [] {
         Print("a ");
         PrintFormatted("%d\n", -7);
       },
       "a -7\n"},
      {"numbers", [] {
         Print(INT32_MIN);
         Print(" ");
         PrintUnsigned(UINT64_MAX);
         PrintLine();
       },
       "-2147483648 18446744073709551615\n"},
  };
  for (const Case& c : cases) {
    const Printed logged = RunPrinting(1, c.print);
    EXPECT_EQ(logged.out, c.text) << c.what;
    EXPECT_EQ(logged.log, c.text) << c.what;
    const Printed unlogged = RunPrinting(0, c.print);
    EXPECT_EQ(unlogged.out, c.text) << c.what;
    EXPECT_FALSE(unlogged.log_written) << c.what;
  }
}

// The bytes waiting in a non-blocking pipe.
std::string Waiting(int fd) {
  std::string got;
  char buffer[256];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<size_t>(n));
  return got;
}

// Standard output to a pipe is buffered: only what was flushed is there.
TEST(PrintFormatted, FlushesAtEachLineEnd) {
  std::fflush(stdout);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(fcntl(ends[0], F_SETFL, O_NONBLOCK), 0);
  const int saved_out = dup(1);
  ASSERT_GE(saved_out, 0);
  ASSERT_GE(dup2(ends[1], 1), 0);
  const int32_t saved_log = log_on;
  log_on = 0;
  PrintFormatted("first\nsecond\nthird");
  const std::string flushed = Waiting(ends[0]);
  std::fflush(stdout);
  const std::string rest = Waiting(ends[0]);
  log_on = saved_log;
  dup2(saved_out, 1);
  close(saved_out);
  close(ends[0]);
  close(ends[1]);
  EXPECT_EQ(flushed, "first\nsecond\n");
  EXPECT_EQ(rest, "third");
}

}  // namespace
