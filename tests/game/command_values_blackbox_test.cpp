// A command's values, through the built engine: they come from the command's
// own line, and the clock's are decimal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/engine_process.h"
#include "support/lines.h"

namespace {

constexpr int EXIT_MS = 10000;
const std::string SMALL_HASH = "hash: 1\n";
const std::string LOG_CLOCK = "hash: 1\nadd_info_in_log: on\n";

// A word that is always answered: had the line before lent it to a
// command as a value, no answer would come.
const char* const PROBE = "e2e5";
const std::string PROBE_ANSWER = "Illegal move: e2e5\n";

// Started, with its start-up lines read.
void Start(EngineProcess& e, const std::string& ini) {
  ASSERT_TRUE(e.Start(&ini));
  ASSERT_TRUE(e.Sync(EXIT_MS));
}

// Each command that takes values, on a line with too few: the error line
// gives the line with its words one blank apart, and the next line is a
// command of its own. Interfaces write line ends as CR LF, too.
TEST(CommandValues, ALineWithTooFewValuesIsAnErrorAndTheNextLineACommand) {
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"epdtest", "Error (missing value): epdtest"},
      {"epdtest  suite.epd", "Error (missing value): epdtest suite.epd"},
      {"test suite.epd", "Error (missing value): test suite.epd"},
      {"perfttest", "Error (missing value): perfttest"},
      {"evaltest", "Error (missing value): evaltest"},
      {"qevaltest", "Error (missing value): qevaltest"},
      {"protover", "Error (missing value): protover"},
      {"sd", "Error (missing value): sd"},
      {"sd \t ", "Error (missing value): sd"},
      {"st", "Error (missing value): st"},
      {"time", "Error (missing value): time"},
      {"otim", "Error (missing value): otim"},
      {"level", "Error (missing value): level"},
      {"level 40", "Error (missing value): level 40"},
      {"level 40 5", "Error (missing value): level 40 5"},
      {"LEVEL\t40   5 ", "Error (missing value): LEVEL 40 5"},
      {"level 40 5\r", "Error (missing value): level 40 5"},
      {"time\r", "Error (missing value): time"},
      {"strong", "Error (missing value): strong"},
      {"createbook", "Error (missing value): createbook"},
      // The line as read would hold words that xboard takes for a failed
      // start: the command word alone.
      {"level not found", "Error (missing value): level"},
      {"level Permission denied", "Error (missing value): level"},
  };
  for (const Case& c : cases) {
    EngineProcess e;
    Start(e, SMALL_HASH);
    EXPECT_EQ(Ask(e, std::string(c.line) + "\n" + PROBE + "\n", EXIT_MS), c.error + std::string("\n") + PROBE_ANSWER)
        << c.line;
  }
}

// "go" after a short "level" line is a command of its own: the engine moves.
TEST(CommandValues, GoAfterAShortLevelLineMoves) {
  EngineProcess e;
  Start(e, SMALL_HASH);
  Ask(e, "new\nsd 1\n", EXIT_MS);
  const std::vector<std::string> lines = Lines(Ask(e, "level 40 5\ngo\n", EXIT_MS));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.front(), "Error (missing value): level 40 5");
  EXPECT_EQ(lines.back().substr(0, 5), "move ") << lines.back();
}

// A short line changes nothing: the clock, the depth and the time per move
// set before stand at the next move, as its log shows.
TEST(CommandValues, AShortLineChangesNothing) {
  EngineProcess e;
  Start(e, LOG_CLOCK);
  const std::vector<std::string> out =
      Lines(Ask(e, "new\npost\nlevel 40 0:05 2\nsd 1\ntime 500\nlevel 10\nlevel 10 0:05\nsd\ntime\nst\nstrong\ngo\n", EXIT_MS));
  const std::string log = e.Log();
  for (const char* line : {">>>>>>> Time for analyze: all_moves_game = 40\n", ">>>>>>> Time for analyze:  time_plus = 2\n",
                           ">>>>>>> Time for analyze: Time=5000\n"})
    EXPECT_NE(log.find(line), std::string::npos) << line << " not in:\n" << log;
  EXPECT_EQ(log.find("ST_MODE IN"), std::string::npos) << log;
  // "sd 1" stands: one iteration only.
  int deepest = 0;
  for (const std::string& line : out)
    if (!line.empty() && line[0] >= '1' && line[0] <= '9') deepest = std::max(deepest, std::atoi(line.c_str()));
  EXPECT_EQ(deepest, 1);
}

// Lines with all their values read as before; words after the values are
// words of their own.
TEST(CommandValues, WellFormedLinesAreReadAsBefore) {
  struct Case {
    const char* lines;
    std::vector<const char*> logged;  // at the next move
  } cases[] = {
      {"level 40 5 0", {"all_moves_game = 40\n", " time_plus = 0\n"}},
      {"level 0 2:30 0.5", {"all_moves_game = 0\n", " time_plus = 0.5\n"}},
      {"level 40 5 0 e2e5", {"all_moves_game = 40\n"}},
      {"result 1-0 {White mates}\nresult 0-1 {x}", {}},
      {"result 1-0 {White mates} e2e5", {}},
      {"time 500 e2e5\notim 700", {"Time=5000\n", "<<<<<<<  otim 700\n"}},
      {"sd 1 e2e5", {}},
  };
  for (const Case& c : cases) {
    EngineProcess e;
    Start(e, LOG_CLOCK);
    const std::string lines = std::string(c.lines) + "\n";
    const std::string probe = std::string(PROBE) + "\n";
    const bool probes = lines.find(PROBE) != std::string::npos;
    EXPECT_EQ(Ask(e, "new\n" + lines + probe, EXIT_MS), probes ? PROBE_ANSWER + PROBE_ANSWER : PROBE_ANSWER)
        << c.lines;
    Ask(e, "sd 1\ngo\n", EXIT_MS);
    const std::string log = e.Log();
    for (const char* fragment : c.logged) EXPECT_NE(log.find(fragment), std::string::npos) << c.lines << ": " << fragment;
  }
}

// A result line without its comment, or with one left open, ends with the
// line, silently: the next line is a command.
TEST(CommandValues, AResultEndsWithItsLine) {
  for (const char* line : {"result 1/2-1/2", "result 1-0 {unfinished", "result"}) {
    EngineProcess e;
    Start(e, SMALL_HASH);
    EXPECT_EQ(Ask(e, std::string(line) + "\n" + PROBE + "\n", EXIT_MS), PROBE_ANSWER) << line;
  }
}

// The clock's values are decimal, as interfaces write them: a leading 0 is
// no octal and "0x" no hexadecimal; a negative increment is none.
TEST(CommandValues, ClockValuesAreDecimal) {
  struct Case {
    const char* lines;
    const char* logged;
  } cases[] = {
      {"level 0 0:10 010", ">>>>>>> Time for analyze:  time_plus = 10\n"},
      {"level 0 0:10 010.5", ">>>>>>> Time for analyze:  time_plus = 10.5\n"},
      {"level 0 0:10 0x10", ">>>>>>> Time for analyze:  time_plus = 0\n"},
      {"level 0 0:10 -1", ">>>>>>> Time for analyze:  time_plus = 0\n"},
      {"level 0 0:10 -0.5", ">>>>>>> Time for analyze:  time_plus = 0\n"},
      {"level 010 0:10 0", ">>>>>>> Time for analyze: all_moves_game = 10\n"},
      {"level 0x10 0:10 0", ">>>>>>> Time for analyze: all_moves_game = 0\n"},
      {"time 010", "<<<<<<<  time 10\n"},
      {"time 0x10", "<<<<<<<  time 0\n"},
      {"otim 010", "<<<<<<<  otim 10\n"},
      {"st 010", "ST MODE 10\n"},
  };
  for (const Case& c : cases) {
    EngineProcess e;
    Start(e, LOG_CLOCK);
    Ask(e, "new\n" + std::string(c.lines) + "\nsd 1\ngo\n", EXIT_MS);
    const std::string log = e.Log();
    EXPECT_NE(log.find(c.logged), std::string::npos) << c.lines << ": " << c.logged << " not in:\n" << log;
  }
}

// The end of the input ends the program wherever it comes; a line end
// before it gets the short line's error first, while an input that ends
// inside the line ends as at "quit".
TEST(CommandValues, EndOfInputInAShortLine) {
  struct Case {
    const char* input;
    bool error;
  } cases[] = {
      {"level 40 5", false}, {"level 40 5 ", false}, {"sd", false},      {"result 1-0", false},
      {"level 40 5\n", true}, {"sd\n", true},       {"sd\r\n", true},    {"result 1-0\n", false},
  };
  for (const Case& c : cases) {
    EngineProcess e;
    Start(e, SMALL_HASH);
    e.Send(c.input);
    int code = -1;
    ASSERT_TRUE(e.WaitExit(EXIT_MS, &code)) << c.input;
    EXPECT_EQ(code, 0) << c.input;
    EXPECT_EQ(e.Output().find("Error (missing value)") != std::string::npos, c.error) << c.input << e.Output();
  }
}

}  // namespace
