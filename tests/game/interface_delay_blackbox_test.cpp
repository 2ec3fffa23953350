// A whole game at five seconds under an interface whose replies reach it
// late, as through a relay, a slow interface or a loaded machine. A
// stand-in keeps the engine's clock as xboard does: it charges each reply
// from the moment its own move was written until the reply was read, plus
// the delay, and sends "time" and "otim" before each of its moves.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "board/pieces.h"
#include "board/table.h"
#include "support/engine_process.h"
#include "support/lines.h"
#include "support/position_support.h"

namespace {

constexpr long long CLOCK_MS = 5000;
constexpr long long DELAY_MS = 25;
constexpr int ENGINE_MOVES = 150;
// The stand-in's own clock, sent as "otim"; it does not run.
constexpr int OTHER_CLOCK_CS = 500;
// Half-moves without a pawn's step or a capture after which the stand-in
// steps a pawn: well before the fifty-move claim, which would end the game.
constexpr int STEP_AFTER_PLIES = 40;
// How long past its clock an engine that has not answered is waited for,
// to tell a late reply from none.
constexpr long long GRACE_MS = 3000;

// The stand-in's king, queen, two rooks and eight pawns against the
// engine's lone king: the engine, Black, always has a move to make.
const char* const SET_UP = "edit\n#\nKe1\nQd1\nRa1\nRh1\nPa2\nPb2\nPc2\nPd2\nPe2\nPf2\nPg2\nPh2\nc\nKe8\n.\n";
const char* const SET_UP_FEN = "4k3/8/8/8/8/8/PPPPPPPP/R2QK2R w KQ -";

bool IsCapture(const Table& t, const Move& m) { return t.Array[m.posTo] != EMPTY; }

// The board and the side to move, as the engine's repetition test sees a
// position.
std::string PositionKey(const Table& t) {
  std::string key(reinterpret_cast<const char*>(t.Array), sizeof t.Array);
  key += static_cast<char>(t.side);
  return key;
}

// The stand-in's side of the board: it keeps the game going. Its move
// leaves the engine a legal move (no mate, no stalemate), nothing to take
// where it can help it, and a position not seen before; it steps a pawn,
// never onto the last rank, only when the fifty-move count calls for it.
class StandIn {
 public:
  StandIn() {
    InitTablesForTests();
    EXPECT_TRUE(SetFen(t_, SET_UP_FEN));
  }

  // "" when no move keeps the game going.
  std::string Move() {
    struct Candidate {
      ::Move move;
      bool step, capture, quiet_reply, fresh;
    };
    std::vector<Candidate> candidates;
    const MoveList mine = LegalMoves(t_);
    for (int i = 1; i <= mine.count; ++i) {
      const ::Move m = mine.moves[i];
      if (m.posInfo != 0) continue;
      Table after = t_;
      const bool step = IsPawn(t_.Array[m.posFrom]), capture = IsCapture(t_, m);
      after.DoMove(m.posFrom, m.posTo, m.posInfo);
      after.side ^= 1;
      const MoveList replies = LegalMoves(after);
      if (replies.count == 0) continue;
      bool quiet = true;
      for (int j = 1; j <= replies.count; ++j) quiet = quiet && !IsCapture(after, replies.moves[j]);
      candidates.push_back({m, step, capture, quiet, seen_.count(PositionKey(after)) == 0});
    }
    const bool step_due = plies_ >= STEP_AFTER_PLIES;
    // The strictest wish that some move meets.
    for (int wish = 0; wish < 3; ++wish) {
      std::vector<::Move> fit;
      for (const Candidate& c : candidates)
        if (c.fresh && (wish == 2 || c.quiet_reply) && (wish >= 1 || c.step == step_due)) fit.push_back(c.move);
      if (fit.empty()) continue;
      const ::Move m = fit[random_() % fit.size()];
      const std::string text = MoveText(m);
      Play(m);
      seen_.insert(PositionKey(t_));
      return text;
    }
    return "";
  }

  // False when the engine's move is none of its legal moves.
  bool PlayEngine(const std::string& text) {
    ::Move m;
    if (!FindLegalMove(t_, text, m)) return false;
    Play(m);
    return true;
  }

 private:
  void Play(const ::Move& m) {
    plies_ = IsPawn(t_.Array[m.posFrom]) || IsCapture(t_, m) ? 0 : plies_ + 1;
    t_.DoMove(m.posFrom, m.posTo, m.posInfo);
    t_.side ^= 1;
  }

  Table t_;
  int plies_ = 0;
  std::set<std::string> seen_;
  std::mt19937 random_{20240601};
};

long long MsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

// The engine's clock, kept by the stand-in, never falls below zero in 150
// moves: the engine learns the delay from the clocks it is sent and keeps
// it back for the moves to come.
TEST(TimedInterfaceDelay, WholeGameOfFiveSecondsLastsPastTheDelay) {
  EngineProcess e;
  const std::string ini = "hash: 1\nresign: off\n";
  ASSERT_TRUE(e.Start(&ini));
  ASSERT_TRUE(e.Sync());
  Ask(e, "xboard\nnew\nlevel 0 0:05 0\n");
  Ask(e, SET_UP);
  StandIn board;
  long long clock_ms = CLOCK_MS, lowest_ms = CLOCK_MS;
  for (int move = 1; move <= ENGINE_MOVES; ++move) {
    const std::string mine = board.Move();
    ASSERT_FALSE(mine.empty()) << "the stand-in found no move before engine move " << move;
    std::ostringstream sent;
    sent << "time " << clock_ms / 10 << "\notim " << OTHER_CLOCK_CS << "\n" << mine << "\n";
    e.Send(sent.str());
    const auto written = std::chrono::steady_clock::now();
    const std::string reply = e.WaitForLineStarting("move ", static_cast<int>(clock_ms + GRACE_MS));
    clock_ms -= MsSince(written) + DELAY_MS;
    ASSERT_FALSE(reply.empty()) << "no reply to " << mine << " at engine move " << move;
    ASSERT_TRUE(board.PlayEngine(MoveOfReply(reply))) << reply << " at engine move " << move;
    ASSERT_GE(clock_ms, 0) << "the engine's clock ran out at its move " << move;
    if (clock_ms < lowest_ms) lowest_ms = clock_ms;
  }
  RecordProperty("lowest_clock_ms", std::to_string(lowest_ms));
}

// What the engine logs against each "time": the clock it expected less the
// one sent, in milliseconds.
std::vector<long long> Differences(const std::string& log) { return Logged(log, "<<<<<<<  UKRALI VREMJA: "); }
// The delay each search kept back for, in microseconds.
std::vector<long long> DelaysLearned(const std::string& log) {
  return Logged(log, ">>>>>>> Time for analyze: delay = ");
}

// A step of a session: commands answered at once, or lines that start a
// search, whose reply is waited for.
struct Step {
  bool search;
  std::string lines;
};
Step Say(const std::string& lines) { return Step{false, lines}; }
Step Think(const std::string& lines) { return Step{true, lines}; }

// A "time" tells the delay when a game move of the engine's, book or
// searched, came since the last one and nothing since set the clock anew:
// not the first of a game, not a second one, not after "new", "level",
// "st" or a set-up, and never at a fixed time per move. An analysis is no
// game move, and it leaves a sample due. The delay learned is the mean of
// the differences, a negative one counting as none and one past a second
// not at all, and "new" keeps it. Each session is 10 s for the game, at
// depth 1; the expected delay comes from the differences logged.
TEST(EngineInterfaceDelay, LearnedFromTheClockAfterAGameMove) {
  using Check = std::function<long long(const std::vector<long long>&)>;
  const Check none = [](const std::vector<long long>&) { return 0LL; };
  const auto sample = [](size_t i) {
    return Check([i](const std::vector<long long>& d) { return i < d.size() ? d[i] * 1000 : -1; });
  };
  const std::string start = "new\nlevel 0 0:10 0\nsd 1\n";
  const std::string BOOK = "e2e4e7e5\n";
  struct Case {
    const char* name;
    std::vector<Step> steps;  // after the start
    Check delay_us;           // of the last search, from the differences
    std::string book = "";    // both book files, whose first move the engine plays
  } cases[] = {
      {"after_a_move", {Think("go\n"), Think("time 990\ng8f6\n")}, sample(0)},
      {"second_time", {Think("go\n"), Think("time 990\ntime 980\ng8f6\n")}, sample(0)},
      {"after_new", {Think("go\n"), Say("new\nsd 1\n"), Think("time 990\ngo\n")}, none},
      {"kept_across_new", {Think("go\n"), Say("time 990\nnew\nsd 1\n"), Think("time 1000\ngo\n")}, sample(0)},
      {"after_level", {Think("go\n"), Say("level 0 0:10 0\n"), Think("time 990\ng8f6\n")}, none},
      {"fixed_time", {Say("st 1\n"), Think("go\n"), Think("time 990\ng8f6\n")}, none},
      {"after_st", {Think("go\n"), Say("st 1\n"), Think("time 990\ng8f6\n")}, none},
      {"after_a_set_up", {Think("go\n"), Say("edit\n#\nKe1\nRa1\nc\nKe8\n.\n"), Think("time 990\ngo\n")}, none},
      // The analysis between two times: the second, which would raise the
      // mean, tells nothing.
      {"analysis_is_no_game_move",
       {Think("go\n"), Say("time 990\n"), Think("analyze\n"), Think("time 950\ng8f6\n")},
       sample(0)},
      // Mated, the engine makes no move; the delay "new" keeps shows it.
      {"no_move_when_mated",
       {Say("edit\n#\nKh1\nc\nQg2\nKg3\n.\n"), Say("go\n"), Say("time 990\nnew\nsd 1\n"), Think("go\n")},
       none},
      {"analysis_leaves_the_sample", {Think("go\n"), Think("analyze\n"), Think("time 990\ng8f6\n")}, sample(0)},
      {"past_a_second", {Think("go\n"), Think("time 100\ng8f6\n"), Think("time 90\nb8c6\n")}, sample(1)},
      {"book_move", {Think("go\n"), Think("time 990\ng8f6\n")}, sample(0), BOOK},
      {"negative_counts_as_none",
       {Think("go\n"), Think("time 1005\ng8f6\n"), Think("time 980\nb8c6\n")},
       [](const std::vector<long long>& d) { return d.size() == 2 ? d[1] * 1000 / 2 : -1; }},
      {"mean_of_two",
       {Think("go\n"), Think("time 990\ng8f6\n"), Think("time 975\nb8c6\n")},
       [](const std::vector<long long>& d) {
         if (d.size() != 2) return -1LL;
         const long long first = d[0] * 1000;
         return first + (d[1] * 1000 - first) / 2;
       }},
  };
  for (const Case& c : cases) {
    EngineProcess e;
    if (!c.book.empty()) {
      e.WriteFile("vwhite", c.book);
      e.WriteFile("vblack", c.book);
    }
    const std::string ini = "hash: 1\nadd_info_in_log: on\n";
    ASSERT_TRUE(e.Start(&ini));
    ASSERT_TRUE(e.Sync());
    Ask(e, start);
    for (const Step& step : c.steps) {
      if (!step.search) {
        Ask(e, step.lines);
      } else if (step.lines == "analyze\n") {
        // Ended by the sync's input.
        e.Send(step.lines);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_TRUE(e.Sync()) << c.name;
      } else {
        ASSERT_FALSE(MoveOfReply(AskReply(e, step.lines)).empty()) << c.name << ": " << step.lines;
      }
    }
    const std::string log = e.Log();
    if (!c.book.empty()) {
      EXPECT_EQ(MoveOfReply(e.Output()), "e2e4") << c.name;
    }
    const std::vector<long long> delays = DelaysLearned(log);
    ASSERT_FALSE(delays.empty()) << c.name << log;
    EXPECT_EQ(delays.back(), c.delay_us(Differences(log))) << c.name << log;
  }
}

}  // namespace
