// The engine's own clock, through the built engine, under interfaces that
// send "level" and no "time" (GNOME Chess sends neither): its moves spend
// the clock, as the times its log notes show.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "board/movegen.h"
#include "board/table.h"
#include "support/engine_process.h"
#include "support/lines.h"
#include "support/position_support.h"

namespace {

const std::string LOG_CLOCK = "hash: 1\nadd_info_in_log: on\n";
constexpr int MOVE_TIMEOUT_MS = 30000;

void Start(EngineProcess& e, const std::string& ini = LOG_CLOCK) {
  ASSERT_TRUE(e.Start(&ini));
  ASSERT_TRUE(e.Sync());
}

// The move of the reply to lines that start a search, waited for before
// the sync so that no waiting input cuts the search short; empty when none
// came.
std::string AskMove(EngineProcess& e, const std::string& lines, double* seconds = nullptr) {
  const std::string move = MoveOfReply(AskReply(e, lines, MOVE_TIMEOUT_MS, seconds));
  EXPECT_FALSE(move.empty()) << lines;
  return move;
}

std::vector<long long> ClocksLogged(const std::string& log) { return Logged(log, ">>>>>>> Time for analyze: Time="); }
std::vector<long long> TimesUsed(const std::string& log) { return Logged(log, ">>>>>>> Used time: "); }
std::vector<long long> Thefts(const std::string& log) { return Logged(log, "<<<<<<<  UKRALI VREMJA: "); }

// The allotments: the one allotment line of each search whose value comes
// right after its label.
std::vector<long long> Allotments(const std::string& log) {
  std::vector<long long> out;
  const std::string label = ">>>>>>> Time for analyze: ";
  for (const std::string& line : Lines(log))
    if (line.compare(0, label.size(), label) == 0 && line.size() > label.size() && line[label.size()] >= '0' &&
        line[label.size()] <= '9')
      out.push_back(std::atoll(line.c_str() + label.size()));
  return out;
}

// The game as the engine plays it, for the interface's moves.
struct Game {
  Table t;
  Game() {
    InitTablesForTests();
    t.SetStartPosition();
  }
  bool Play(const std::string& text) {
    MoveList list;
    LegalMovesInto(t, list);
    for (int i = 1; i <= list.count; ++i) {
      if (MoveText(list.moves[i]) != text) continue;
      t.DoMove(list.moves[i].posFrom, list.moves[i].posTo, list.moves[i].posInfo);
      t.side ^= 1;
      return true;
    }
    return false;
  }
  // The interface's move: the last legal one, which keeps clear of the
  // book's usual lines.
  std::string Reply() {
    MoveList list;
    LegalMovesInto(t, list);
    if (list.count == 0) return "";
    const std::string text = MoveText(list.moves[list.count]);
    Play(text);
    return text;
  }
};

// Whole centiseconds, rounded down, in milliseconds: the clock the engine keeps.
long long KeptClock(long long ms) { return (ms >= 0 ? ms / 10 : -((-ms + 9) / 10)) * 10; }

// The session as GNOME Chess sends it at its hard level: no "level", no
// "time", and for each move "force", the move and "go". The first move
// spends its allotment of the default five minutes for forty moves; the
// next search starts from what is left, and the second move is cut short
// by the sync.
TEST(EngineOwnClock, GnomeChessSessionSpendsTheClock) {
  EngineProcess e;
  Start(e);
  Game g;
  Ask(e, "xboard\nrandom\nhard\n");
  ASSERT_TRUE(g.Play("e2e4"));
  ASSERT_TRUE(g.Play(AskMove(e, "force\ne2e4\ngo\n")));
  e.Send("force\n" + g.Reply() + "\ngo\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(e.Sync(MOVE_TIMEOUT_MS));
  const std::string log = e.Log();
  const std::vector<long long> clocks = ClocksLogged(log), used = TimesUsed(log), allotted = Allotments(log);
  ASSERT_EQ(clocks.size(), 2u) << log;
  ASSERT_GE(used.size(), 1u) << log;
  EXPECT_EQ(clocks[0], 300000);
  EXPECT_EQ(allotted[0], 300000 / 41);
  EXPECT_EQ(clocks[1], KeptClock(300000 - used[0])) << log;
  EXPECT_EQ(allotted[1], clocks[1] / 40) << log;
}

// "level" without "time": the base is the clock, each move spends it and
// gains the increment, and a control's last move gives the base again; a
// whole-game control gets nothing more. The engine moves with "go" after
// each of the interface's moves in force mode.
TEST(EngineOwnClock, LevelWithoutTimeSpendsTheBase) {
  struct Case {
    const char* level;
    long long base_ms;
    int moves_per_control;  // 0: whole game
    long long increment_ms;
    int engine_moves;
  } cases[] = {
      {"level 40 0:20 0", 20000, 40, 0, 3},
      {"level 2 0:02 0", 2000, 2, 0, 5},
      {"level 0 0:03 0", 3000, 0, 0, 3},
      {"level 0 0:02 0.5", 2000, 0, 500, 3},
      // Nothing but the increment.
      {"level 0 0 1", 0, 0, 1000, 3},
  };
  for (const Case& c : cases) {
    EngineProcess e;
    Start(e);
    Game g;
    Ask(e, std::string("new\n") + c.level + "\n");
    std::string send = "go\n";
    for (int move = 0; move < c.engine_moves; ++move) {
      ASSERT_TRUE(g.Play(AskMove(e, send))) << c.level;
      send = "force\n" + g.Reply() + "\ngo\n";
    }
    const std::string log = e.Log();
    const std::vector<long long> clocks = ClocksLogged(log), used = TimesUsed(log);
    ASSERT_EQ(clocks.size(), size_t(c.engine_moves)) << c.level << log;
    ASSERT_EQ(used.size(), size_t(c.engine_moves)) << c.level << log;
    EXPECT_EQ(clocks[0], c.base_ms) << c.level;
    for (int move = 1; move < c.engine_moves; ++move) {
      const bool control_ends = c.moves_per_control > 0 && move % c.moves_per_control == 0;
      const long long expected = clocks[move - 1] - used[move - 1] + c.increment_ms + (control_ends ? c.base_ms : 0);
      EXPECT_EQ(clocks[move], KeptClock(expected)) << c.level << " move " << move << log;
    }
  }
}

// "new" starts a game of the session: the clock and the moves of the
// control that "level" last gave, sent before "new" or after it; before
// any "level", forty moves in five minutes.
TEST(EngineOwnClock, NewStartsFromTheSessionsControl) {
  struct Case {
    const char* before;  // then a move, then "new" and another
    long long clock_ms;
    int moves_per_control;
  } cases[] = {
      {"new\n", 300000, 40},
      {"new\nlevel 40 0:20 0\n", 20000, 40},
      {"level 40 0:20 0\nnew\n", 20000, 40},
      {"new\nlevel 0 0:20 0\n", 20000, 0},
      {"level 0 0:20 0\nnew\n", 20000, 0},
      {"new\nlevel 40 0:20 0\ntime 1000\n", 20000, 40},
  };
  for (const Case& c : cases) {
    EngineProcess e;
    Start(e);
    Ask(e, std::string(c.before) + "sd 1\n");
    AskMove(e, "go\n");
    Ask(e, "new\nsd 1\n");
    AskMove(e, "go\n");
    const std::string log = e.Log();
    const std::vector<long long> clocks = ClocksLogged(log);
    const std::vector<long long> controls = Logged(log, ">>>>>>> Time for analyze: all_moves_game = ");
    ASSERT_EQ(clocks.size(), 2u) << c.before << log;
    ASSERT_EQ(controls.size(), 2u) << c.before << log;
    EXPECT_EQ(clocks[1], c.clock_ms) << c.before;
    EXPECT_EQ(controls[1], c.moves_per_control) << c.before;
  }
}

// At 40 moves in 20 s without "time": the engine's first move, played on g
// too, then an analysis of the position after it, ended by input.
bool MoveThenAnalyse(EngineProcess& e, Game& g) {
  Start(e);
  Ask(e, "new\nlevel 40 0:20 0\n");
  if (!g.Play(AskMove(e, "go\n"))) return false;
  e.Send("analyze\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  return e.Sync(MOVE_TIMEOUT_MS);
}

// The clock the engine expects after its move, against the next "time":
// the time the move used off, the increment on, a book move's included,
// and an analysis changes neither the clock nor what it expects.
TEST(EngineOwnClock, ExpectedClockFollowsTheEnginesMoves) {
  {
    EngineProcess e;
    Start(e);
    Ask(e, "new\nlevel 0 0:10 2\ntime 1000\n");
    AskMove(e, "go\n");
    Ask(e, "time 1150\n");
    const std::string log = e.Log();
    const std::vector<long long> used = TimesUsed(log), thefts = Thefts(log);
    ASSERT_EQ(used.size(), 1u) << log;
    ASSERT_EQ(thefts.size(), 2u) << log;
    EXPECT_EQ(thefts[1], 10000 - used[0] + 2000 - 11500) << log;
  }
  {
    EngineProcess e;
    Game g;
    ASSERT_TRUE(MoveThenAnalyse(e, g));
    Ask(e, "time 1500\n");
    ASSERT_TRUE(g.Play(AskMove(e, "force\n" + g.Reply() + "\ngo\n")));
    const std::string log = e.Log();
    const std::vector<long long> clocks = ClocksLogged(log), used = TimesUsed(log), thefts = Thefts(log);
    ASSERT_EQ(clocks.size(), 3u) << log;  // the move, the analysis, the move
    ASSERT_EQ(thefts.size(), 1u) << log;
    EXPECT_EQ(thefts[0], 20000 - used[0] - 15000) << log;
    EXPECT_EQ(clocks[2], 15000) << log;
  }
  {
    // The analysis alone, then the move without "time".
    EngineProcess e;
    Game g;
    ASSERT_TRUE(MoveThenAnalyse(e, g));
    AskMove(e, "force\n" + g.Reply() + "\ngo\n");
    const std::string log = e.Log();
    const std::vector<long long> clocks = ClocksLogged(log), used = TimesUsed(log);
    ASSERT_EQ(clocks.size(), 3u) << log;
    EXPECT_EQ(clocks[2], KeptClock(20000 - used[0])) << log;
  }
  {
    // A book move: the clock it leaves, next to the interface's.
    EngineProcess e;
    e.WriteFile("vwhite", "e2e4e7e5\n");
    e.WriteFile("vblack", "e2e4e7e5\n");
    Start(e);
    ASSERT_EQ(AskMove(e, "new\ngo\n"), "e2e4");
    Ask(e, "time 29000\n");
    const std::vector<long long> thefts = Thefts(e.Log());
    ASSERT_EQ(thefts.size(), 1u) << e.Log();
    EXPECT_LE(thefts[0], 10000);
    EXPECT_GT(thefts[0], 9000);
  }
}

// A side left without a move, mated or stalemated, spends the time it
// looked and gains no increment: the next move starts from the clock less
// that time.
TEST(EngineOwnClock, NoMoveGainsNoIncrement) {
  struct Case {
    const char* what;
    const char* edit;  // White to move, without a move
  } cases[] = {
      {"stalemate", "#\nKa1\nc\nQb3\nKe8\n.\n"},
      {"mate", "#\nKa1\nc\nQb2\nKc3\n.\n"},
  };
  for (const Case& c : cases) {
    EngineProcess e;
    Start(e);
    Ask(e, std::string("new\nlevel 0 1 10\nforce\nedit\n") + c.edit + "sd 1\n");
    EXPECT_EQ(Ask(e, "go\n"), "") << c.what;
    AskMove(e, "edit\n#\nKe1\nPa2\nc\nKe8\nPa7\n.\ngo\n");
    const std::string log = e.Log();
    const std::vector<long long> clocks = ClocksLogged(log), used = TimesUsed(log);
    ASSERT_EQ(clocks.size(), 2u) << c.what << log;
    ASSERT_EQ(used.size(), 2u) << c.what << log;
    EXPECT_EQ(clocks[0], 60000) << c.what;
    EXPECT_EQ(clocks[1], KeptClock(clocks[0] - used[0])) << c.what << log;
  }
}

// A base that is no time in minutes, or minutes and seconds, is answered,
// and the control stays as it was.
TEST(EngineOwnClock, BadBaseChangesNothing) {
  struct Case {
    const char* line;
    const char* answer;
  } cases[] = {
      {"level 40 abc 0", "Error (bad value): level 40 abc 0"},
      {"level 40 1.5 0", "Error (bad value): level 40 1.5 0"},
      {"level 40 -5 0", "Error (bad value): level 40 -5 0"},
      {"level 40 5:x 0", "Error (bad value): level 40 5:x 0"},
      {"LEVEL 20 :30 1", "Error (bad value): LEVEL 20 :30 1"},
      // Words an interface would take for the engine's failed start.
      {"level 40 not found", "Error (bad value): level"},
  };
  for (const Case& c : cases) {
    EngineProcess e;
    Start(e);
    Ask(e, "new\nlevel 0 0:20 0.5\n");
    EXPECT_EQ(Ask(e, std::string(c.line) + "\n"), c.answer + std::string("\n")) << c.line;
    Ask(e, "sd 1\n");
    AskMove(e, "go\n");
    const std::string log = e.Log();
    for (const char* logged : {">>>>>>> Time for analyze: all_moves_game = 0\n",
                               ">>>>>>> Time for analyze:  time_plus = 0.5\n", ">>>>>>> Time for analyze: Time=20000\n"})
      EXPECT_NE(log.find(logged), std::string::npos) << c.line << ": " << logged << " not in:\n" << log;
  }
}

// By the wall clock: a twenty-second control's first move, with no "time"
// to tell the clock, comes within its share of the base.
TEST(TimedEngineOwnClock, LevelBaseBoundsTheFirstMove) {
  EngineProcess e;
  Start(e, "hash: 1\n");
  Ask(e, "xboard\nnew\nlevel 40 0:20 0\npost\n");
  double seconds = 0;
  AskMove(e, "go\n", &seconds);
  EXPECT_LT(seconds, 1.5);
}

}  // namespace
