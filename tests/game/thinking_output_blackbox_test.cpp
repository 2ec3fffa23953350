// Thinking lines of the engine's own moves are shown only after "post",
// until "nopost": an interface that never asked for them may take any line
// naming a square for a move. An analysis and the developer commands show
// theirs always. Everything else the engine prints or keeps (the reply, the
// claims, resignation, the hint, the log's mirror of the output) is the
// same whether the lines are shown or not.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "support/engine_process.h"
#include "support/lines.h"

namespace {

constexpr int REPLY_MS = 30000;

const std::regex THINKING_LINE(R"((\d+) (-?\d+) (\d+) (\d+) ((?:[a-h][1-8][a-h][1-8][qrbn]? )*[a-h][1-8][a-h][1-8][qrbn]?))");

int ThinkingLines(const std::string& text) {
  int n = 0;
  for (const std::string& line : Lines(text)) n += std::regex_match(line, THINKING_LINE);
  return n;
}

// The lines with the thinking lines' time left out (it is the clock's), or
// with the thinking lines left out altogether.
std::vector<std::string> Masked(const std::string& text, bool keep_thinking) {
  std::vector<std::string> out;
  for (const std::string& line : Lines(text)) {
    std::smatch m;
    if (!std::regex_match(line, m, THINKING_LINE)) {
      out.push_back(line);
    } else if (keep_thinking) {
      out.push_back(m[1].str() + " " + m[2].str() + " T " + m[4].str() + " " + m[5].str());
    }
  }
  return out;
}

// One session: the set-up lines (which print nothing, so a rejected
// "post" or "nopost" shows), the line that starts the engine's move, then
// "hint".
struct Session {
  std::string move_output, hint, output, log;
};

Session Play(const std::string& ini, const std::string& setup, const std::string& command) {
  EngineProcess e;
  Session s;
  if (!e.Start(&ini) || !e.Sync()) {
    ADD_FAILURE() << "no start";
    return s;
  }
  EXPECT_EQ(Ask(e, setup), "") << setup;
  s.move_output = AskReply(e, command + "\n");
  s.hint = Ask(e, "hint\n");
  s.output = e.Output();
  s.log = e.Log();
  return s;
}

const char* const CHECK_ON = "check: on\n";
const char* const RESIGN_ON = "check: on\nresign: on\n";
// White: Kb6, Rh1, Qh2; Black: Kb8 to move, mated next move whatever it does.
const char* const HOPELESS = "new\nedit\n#\nKb6\nRh1\nQh2\nc\nKb8\n.\nblack\nsd 4\n";
// White: Kh1, Bd5; Black: Kh8, Ra8. Taking the rook leaves king and bishop.
const char* const BARE_AFTER_CAPTURE = "new\nedit\n#\nKh1\nBd5\nc\nKh8\nRa8\n.\nwhite\nsd 3\n";

// Each session is played again with "post" sent last before the move, the
// reference: it shows its lines. The session shows the same lines when it should, and
// otherwise prints what the reference prints less those lines; either way
// the hint after it is the reference's, and its log mirrors its output.
TEST(ThinkingOutput, ShownOnlyAfterPostUntilNopostAndAlwaysInAnAnalysis) {
  struct Case {
    const char* what;
    const char* ini;
    std::string setup;
    const char* command;
    bool shown;
  } cases[] = {
      {"never asked for, the interface's move answered", CHECK_ON, "xboard\nnew\nsd 4\n", "e2e4", false},
      {"never asked for, go", CHECK_ON, "xboard\nnew\nsd 4\n", "go", false},
      {"post, then new", CHECK_ON, "xboard\npost\nnew\nsd 4\n", "e2e4", true},
      {"new, then post", CHECK_ON, "xboard\nnew\npost\nsd 4\n", "go", true},
      {"post, then nopost", CHECK_ON, "xboard\npost\nnew\nnopost\nsd 4\n", "e2e4", false},
      {"nopost, then post", CHECK_ON, "xboard\nnopost\nnew\npost\nsd 4\n", "e2e4", true},
      {"an analysis never asked for", CHECK_ON, "xboard\nnew\nforce\ne2e4\nsd 3\n", "analyze", true},
      {"an analysis after nopost", CHECK_ON, "xboard\npost\nnopost\nnew\nforce\ne2e4\nsd 3\n", "analyze", true},
      {"resignation, never asked for", RESIGN_ON, HOPELESS, "go", false},
      {"claims around the reply, never asked for", CHECK_ON, BARE_AFTER_CAPTURE, "d5a8", false},
  };
  for (const Case& c : cases) {
    const Session s = Play(c.ini, c.setup, c.command);
    const Session reference = Play(c.ini, c.setup + "post\n", c.command);
    ASSERT_GT(ThinkingLines(reference.move_output), 0) << c.what << ":\n" << reference.move_output;
    if (c.shown) {
      EXPECT_EQ(Masked(s.move_output, true), Masked(reference.move_output, true)) << c.what << ":\n" << s.move_output;
    } else {
      EXPECT_EQ(ThinkingLines(s.move_output), 0) << c.what << ":\n" << s.move_output;
      EXPECT_EQ(Masked(s.move_output, false), Masked(reference.move_output, false))
          << c.what << ":\n" << s.move_output;
    }
    EXPECT_EQ(s.hint, reference.hint) << c.what;
    EXPECT_EQ(s.log, s.output) << c.what;
  }
}

// The hint after an engine's move that showed no line is the reply its
// search expected, as after one that did.
TEST(ThinkingOutput, TheHintNeedsNoPost) {
  const Session s = Play(CHECK_ON, "xboard\nnew\nsd 4\n", "e2e4");
  EXPECT_EQ(Lines(s.move_output).size(), 1u) << s.move_output;
  EXPECT_TRUE(std::regex_match(s.hint, std::regex("Hint: [a-h][1-8][a-h][1-8]\n"))) << s.hint;
}

// A developer command shows its search's lines without "post".
TEST(ThinkingOutput, TheTestSuiteShowsItsLinesWithoutPost) {
  EngineProcess e;
  e.WriteFile("one.epd", "4k3/8/8/4P3/8/8/8/4K3 w - - bm e6;\n");
  const std::string ini = CHECK_ON;
  ASSERT_TRUE(e.Start(&ini));
  ASSERT_TRUE(e.Sync());
  e.Mark();
  // Seconds 0: the first iteration still ends, unless input waits.
  e.SendLine("epdtest one.epd 0");
  ASSERT_TRUE(e.WaitForLine("NoSolitions", REPLY_MS)) << e.SinceMark();
  ASSERT_TRUE(e.Sync());
  EXPECT_EQ(ThinkingLines(e.SinceMarkBeforeSync()), 1) << e.SinceMarkBeforeSync();
}

}  // namespace
