// The built engine in a position whose first iteration alone outlasts any
// clock, and an analysis under a fixed time per move: what bounds the search
// is the clock's half, the move's time, or waiting input, never the length
// of the first iteration. All of them bound the wall-clock time.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>

#include "board/movegen.h"
#include "support/engine_process.h"
#include "support/position_support.h"

namespace {

using Clock = std::chrono::steady_clock;

// Queens, rooks and minor men of both sides in reach of each other: one ply
// and the captures after it take the engine far longer than any clock here.
const char* const CROWDED_SETUP =
    "new\nforce\nedit\n#\nKd8\nPc7\nPa6\nNc6\nPd6\nRc5\nBg5\nNc4\nPg4\nRc3\nBg3\nQh3\nPb2\nQd2\nPe2\nQf2\n"
    "c\nPa7\nPb7\nRf7\nNg6\nQh6\nQa5\nPd5\nNe5\nPd4\nRh4\nBe3\nPf3\nKa2\nPh2\nBb1\nQd1\n.\n";
const char* const CROWDED_FEN = "3K4/ppP2r2/P1NP2nq/q1Rpn1B1/2Np2Pr/2R1bpBQ/kP1QPQ1p/1b1q4 w - -";

const std::regex MOVE_LINE(R"(move ([a-h][1-8][a-h][1-8][qrbn]?))");

// A loaded machine's scheduling, on top of what the engine may spend.
constexpr double SLACK_S = 1.0;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The first move line since the mark, or empty.
std::string MoveSinceMark(const EngineProcess& e) {
  for (const std::string& line : Lines(e.SinceMark())) {
    std::smatch m;
    if (std::regex_match(line, m, MOVE_LINE)) return m[1];
  }
  return "";
}

// Waits at most limit_s from start for a move line since the mark.
std::string AwaitMove(EngineProcess& e, Clock::time_point start, double limit_s) {
  constexpr int READ_STEP_MS = 10;
  for (;;) {
    const std::string move = MoveSinceMark(e);
    if (!move.empty() || SecondsSince(start) > limit_s) return move;
    e.WaitForLine("\x01", READ_STEP_MS);  // reads whatever arrived meanwhile
  }
}

bool IsLegal(const char* fen, const std::string& move) {
  Table t;
  if (!SetFen(t, fen)) return false;
  MoveList list;
  LegalMovesInto(t, list);
  for (int i = 1; i <= list.count; ++i)
    if (MoveText(list.moves[i]) == move) return true;
  return false;
}

// A clock, or a fixed time per move, bounds the crowded first iteration: at
// most half the clock, or the move's time, and the move is legal.
TEST(TimedCrowdedFirstIteration, EndsWithinHalfTheClockOrTheMoveTime) {
  InitTablesForTests();
  struct Case {
    const char* clock;
    double bound_s;  // what the first iteration may spend
  } cases[] = {
      {"st 1\n", 1.0},
      {"level 40 0:10 0\ntime 1000\notim 1000\n", 5.0},
  };
  for (const Case& c : cases) {
    EngineProcess e;
    ASSERT_TRUE(e.Start());
    Ask(e, std::string("xboard\nprotover 2\n") + CROWDED_SETUP + c.clock + "post\n");
    e.Mark();
    const auto start = Clock::now();
    e.SendLine("go");
    const std::string move = AwaitMove(e, start, c.bound_s + SLACK_S);
    const double arrival = SecondsSince(start);
    if (move.empty()) {
      ADD_FAILURE() << c.clock << "no move within " << c.bound_s + SLACK_S << " s: " << e.SinceMark();
      continue;
    }
    EXPECT_LT(arrival, c.bound_s + SLACK_S) << c.clock;
    EXPECT_TRUE(IsLegal(CROWDED_FEN, move)) << move;
  }
}

// Input that arrives while the crowded first iteration runs, with all the
// time in the world on the clock, is answered at once with the move.
TEST(TimedCrowdedFirstIteration, InputStopsItAtOnce) {
  InitTablesForTests();
  constexpr double THINKING_S = 0.5;
  constexpr double ANSWER_S = 0.5;
  EngineProcess e;
  ASSERT_TRUE(e.Start());
  Ask(e, std::string("xboard\nprotover 2\n") + CROWDED_SETUP + "level 40 30 0\ntime 180000\notim 180000\npost\n");
  e.Mark();
  e.SendLine("go");
  std::this_thread::sleep_for(std::chrono::duration<double>(THINKING_S));
  e.WaitForLine("\x01", 1);  // reads whatever arrived meanwhile
  ASSERT_EQ(MoveSinceMark(e), "") << "moved before the input: " << e.SinceMark();
  const auto sent = Clock::now();
  e.SendLine("?");
  const std::string move = AwaitMove(e, sent, ANSWER_S + SLACK_S);
  const double answer = SecondsSince(sent);
  ASSERT_FALSE(move.empty()) << "no move within " << ANSWER_S + SLACK_S << " s of the input: " << e.SinceMark();
  EXPECT_LT(answer, ANSWER_S) << e.SinceMark();
  EXPECT_TRUE(IsLegal(CROWDED_FEN, move)) << move;
  EXPECT_TRUE(e.Sync());
}

// An analysis ignores a fixed time per move: it thinks on past that time,
// shows its lines, and ends at the input.
TEST(TimedAnalysis, RunsPastAFixedTimeUntilInput) {
  constexpr double PAST_THE_TIME_S = 3.0;  // "st 2", and some more
  EngineProcess e;
  ASSERT_TRUE(e.Start());
  Ask(e, "xboard\nprotover 2\nnew\nst 2\npost\n");
  e.Mark();
  const auto start = Clock::now();
  e.SendLine("analyze");
  EXPECT_EQ(AwaitMove(e, start, PAST_THE_TIME_S), "") << "ended by itself: " << e.SinceMark();
  const std::string thinking = e.SinceMark();
  EXPECT_NE(thinking.find('\n'), std::string::npos) << "no thinking line";
  e.SendLine(".");
  const std::string move = AwaitMove(e, Clock::now(), SLACK_S);
  EXPECT_FALSE(move.empty()) << e.SinceMark();
  EXPECT_TRUE(e.Sync());
}

}  // namespace
