// Stopping: by the clock and by waiting input, at every kind of node.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/platform_clock.h"
#include "base/platform_input.h"
#include "game/globals.h"
#include "search/driver.h"
#include "search/search.h"
#include "search/search_support.h"
#include "search/state.h"
#include "search/stop.h"
#include "support/input.h"
#include "support/position_support.h"

namespace {

constexpr const char* MIDDLEGAME = "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP2BPPP/R2QKB1R w KQ - 0 8";

bool SamePosition(const Table& a, const Table& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The first move of the ordered list, the queen's step to e1, loses the
// queen to the rook at once; one ply and its captures see it.
constexpr const char* FIRST_MOVE_HANGS_THE_QUEEN = "k3r3/pp4pp/8/8/8/8/PP4PP/3Q3K w - -";

// Queens, rooks and minor men of both sides in reach of each other: one ply
// and the captures after it take far longer than any test waits.
constexpr const char* CROWDED = "3K4/ppP2r2/P1NP2nq/q1Rpn1B1/2Np2Pr/2R1bpBQ/kP1QPQ1p/1b1q4 w - -";

struct Reported {
  int32_t depth;
  bool inside;
};

// The engine's deepening from t with the given allotment and bound of the
// first iteration, the iterations it reported, and the first move of the
// ordered list before it.
Deepening DeepenWithin(Table& t, u32 allotment, u32 first_bound, std::vector<Reported>& reports,
                       Move& first_listed) {
  MoveList roots;
  BeginSearch(t, roots);
  first_listed = roots.moves[1];
  time_for_move = allotment;
  const DeepeningPlan plan{DEFAULT_MAX_DEPTH, INFINITY_SCORE, true, false, first_bound};
  return Deepen(t, roots, plan, [&](int32_t, bool inside) {
    reports.push_back(Reported{depth_iter, inside});
    return true;
  });
}

// With no time at all, the root, a capture node and the node below a null
// move each stop at their own entry: one node counted, alpha returned, and
// no root score written.
TEST(ClockStop, EachKindOfNodeStopsAtItsEntry) {
  struct Case {
    const char* node;
    int32_t ply;
    int32_t (*search)(Table& t);
    int32_t alpha;
  } cases[] = {
      {"root", 0,
       [](Table& t) {
         MoveList roots;
         LegalRoots(t, roots);
         return t.RootSearch(5, -300, 300, roots);
       },
       -300},
      {"quiescence", 0, [](Table& t) { return t.Quiescence(-25, 25); }, -25},
      {"null move", 1, [](Table& t) { return t.NullMoveSearch(3, 10, 11); }, 10},
  };
  for (const Case& c : cases) {
    Table t;
    ASSERT_TRUE(SetFen(t, MIDDLEGAME));
    ResetSearchState();
    for (int32_t& s : root_scores) s = 777;
    time_for_move = 0;
    ply = c.ply;
    EXPECT_EQ(c.search(t), c.alpha) << c.node;
    EXPECT_EQ(stop_search, 1) << c.node;
    EXPECT_EQ(TotalNodes, 1u) << c.node;
    for (int32_t s : root_scores) EXPECT_EQ(s, 777) << c.node;
  }
}

// A spent clock and no bound of its own still let an ordinary position's
// first iteration end, so that the move played is one the search looked at;
// the second iteration stops at its root, and the allotment is as the
// caller set it.
TEST(ClockStop, TheFirstIterationEndsWhateverTheClock) {
  Table t;
  ASSERT_TRUE(SetFen(t, FIRST_MOVE_HANGS_THE_QUEEN));
  const Table saved = t;
  ResetSearchState();
  std::vector<Reported> reports;
  Move first_listed;
  const Deepening d = DeepenWithin(t, 0, 0, reports, first_listed);
  EXPECT_TRUE(d.stopped);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].depth, 1);
  EXPECT_TRUE(reports[0].inside);
  EXPECT_EQ(MoveText(first_listed), "d1e1");
  EXPECT_EQ(MoveText(d.best), MoveText(vetka[0][0]));
  EXPECT_NE(MoveText(d.best), "d1e1");
  EXPECT_GT(d.score, -300) << MoveText(d.best);
  EXPECT_EQ(time_for_move, 0u);
  EXPECT_TRUE(SamePosition(t, saved));
}

// The first iteration's own bound stops it, but never before the allotment
// nor before the floor: no iteration ends, the list's first move stands,
// and the allotment comes back.
TEST(TimedClockStop, TheFirstIterationStopsAtItsBound) {
  constexpr u32 SLACK_MS = 500;  // a loaded machine's scheduling
  struct Case {
    u32 allotment, bound, stop_ms;
  } cases[] = {{0, 300, 300}, {300, 100, 300}, {0, 0, FIRST_ITERATION_MIN_MS}};
  for (const Case& c : cases) {
    Table t;
    ASSERT_TRUE(SetFen(t, CROWDED));
    ResetSearchState();
    std::vector<Reported> reports;
    Move first_listed;
    const u32 start = platform::Ticks();
    const Deepening d = DeepenWithin(t, c.allotment, c.bound, reports, first_listed);
    const u32 spent = platform::Ticks() - start;
    EXPECT_TRUE(d.stopped) << c.bound;
    EXPECT_TRUE(reports.empty()) << c.bound;
    EXPECT_EQ(d.best, first_listed) << c.bound;
    EXPECT_GE(spent, c.stop_ms) << c.bound;
    EXPECT_LT(spent, c.stop_ms + SLACK_MS) << c.bound;
    EXPECT_EQ(time_for_move, c.allotment) << c.bound;
  }
}

TEST(ClockStop, InteriorNodesSkipTheClockEvery2048) {
  Table t;
  ASSERT_TRUE(SetFen(t, MIDDLEGAME));
  const Table saved = t;
  struct {
    u32 start;
    u32 end;
  } cases[] = {{0, 1}, {2047, 2049}, {5000, 5001}};
  for (const auto& c : cases) {
    ResetSearchState();
    depth_iter = 5;
    time_for_move = 0;
    ply = 1;
    TotalNodes = c.start;
    EXPECT_EQ(t.AlphaBeta(5, -4000, 4000), -4000);  // beyond the null-move limit
    EXPECT_EQ(stop_search, 1);
    EXPECT_EQ(TotalNodes, c.end) << c.start;
    EXPECT_TRUE(SamePosition(t, saved));
  }
}

// The clock itself, not only its copy in memory, within a few dozen nodes
// of any count: a search whose copy says no time has passed while the clock
// says it ran out long ago (a start that the copy has not reached yet, which
// the clock's unsigned difference reads as long past) still stops that soon.
// The counts start anywhere, also just before a node that reads no clock at
// all. The nodes in between read only the copy, so not every search stops
// at once.
TEST(ClockStop, EveryFewDozenNodesReadTheClockItself) {
  constexpr u32 FEW_DOZEN = 100;
  constexpr u32 HANDFUL = 8;
  Table t;
  ASSERT_TRUE(SetFen(t, MIDDLEGAME));
  u32 longest = 0;
  for (u32 start : {0u, 1000u, 2047u, 4095u, 70000u}) {
    ResetSearchState();
    depth_iter = 5;
    time_begin = platform::Ticks() + 600000;
    time_for_move = 1000;
    ply = 1;
    TotalNodes = start;
    EXPECT_EQ(t.AlphaBeta(5, -4000, 4000), -4000) << start;
    EXPECT_EQ(stop_search, 1) << start;
    const u32 searched = TotalNodes - start;
    EXPECT_LE(searched, FEW_DOZEN) << start;
    longest = std::max(longest, searched);
  }
  EXPECT_GT(longest, HANDFUL);
}

// Waiting input: the test reads one word so that the input layer watches
// the pipe, then writes a second line while nothing is searching.
class InputStop : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe(fds_), 0);
    ASSERT_EQ(write(fds_[1], "go\n", 3), 3);
    platform::ResetInput(fds_[0]);
    char word[16];
    ASSERT_TRUE(platform::ReadWord(word, sizeof word));
    ASSERT_STREQ(word, "go");
  }
  void TearDown() override {
    UseQuietInput();
    close(fds_[0]);
    close(fds_[1]);
  }
  void SendLine() {
    ASSERT_EQ(write(fds_[1], "x\n", 2), 2);
    for (int i = 0; i < 2000 && !InputAvailable(); ++i) usleep(1000);
    ASSERT_NE(InputAvailable(), 0);
  }
  int fds_[2];
};

TEST_F(InputStop, NoInputNoStop) {
  Table t;
  ASSERT_TRUE(SetFen(t, MIDDLEGAME));
  ResetSearchState();
  MoveList roots;
  LegalRoots(t, roots);
  SearchIteration(t, 3, roots);
  EXPECT_EQ(stop_search, 0);
  EXPECT_GT(TotalNodes, 100u);
}

TEST_F(InputStop, StopsAtTheFirstAlphaBetaNode) {
  Table t;
  ASSERT_TRUE(SetFen(t, MIDDLEGAME));
  ResetSearchState();
  MoveList roots;
  LegalRoots(t, roots);
  const Table saved = t;
  SendLine();
  const int32_t s = SearchIteration(t, 6, roots);
  EXPECT_EQ(stop_search, 1);
  // The root and its first child; the child's stop reads as a cut-off.
  EXPECT_EQ(TotalNodes, 2u);
  EXPECT_EQ(s, INFINITY_SCORE);
  // The root's moves were all taken back.
  EXPECT_TRUE(SamePosition(t, saved));
}

// Waiting input, unlike the clock, cuts the first iteration too: the list's
// first move stands, and the allotment comes back.
// A crowded first iteration with no bound at all: input waiting stops it
// within the first root move's capture search (or at once below a check),
// each root move after that costing one node more.
TEST_F(InputStop, StopsACrowdedFirstIterationAtOnce) {
  Table t;
  ASSERT_TRUE(SetFen(t, CROWDED));
  ResetSearchState();
  MoveList roots;
  LegalRoots(t, roots);
  SendLine();
  std::vector<Reported> reports;
  Move first_listed;
  const Deepening d = DeepenWithin(t, NO_TIME_LIMIT, NO_TIME_LIMIT, reports, first_listed);
  EXPECT_TRUE(d.stopped);
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(d.best, first_listed);
  EXPECT_LE(TotalNodes, 1u + CAPTURE_INPUT_MASK + roots.count);
}

TEST_F(InputStop, StopsTheFirstIterationToo) {
  Table t;
  ASSERT_TRUE(SetFen(t, FIRST_MOVE_HANGS_THE_QUEEN));
  ResetSearchState();
  SendLine();
  std::vector<Reported> reports;
  Move first_listed;
  const Deepening d = DeepenWithin(t, 1000, NO_TIME_LIMIT, reports, first_listed);
  EXPECT_TRUE(d.stopped);
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(d.best, first_listed);
  EXPECT_EQ(time_for_move, 1000u);
}

// The capture search polls as well, at every few dozen nodes, and a stop
// already raised ends each of its nodes at the entry: one node counted,
// alpha returned.
TEST_F(InputStop, QuiescenceStopsAtItsEntry) {
  Table t;
  ASSERT_TRUE(SetFen(t, "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4"));
  const Table saved = t;
  struct Case {
    const char* what;
    bool input;
    int32_t stop;
  } cases[] = {{"raised stop", false, 1}, {"input", true, 0}};
  for (const Case& c : cases) {
    ResetSearchState();
    if (c.input) SendLine();
    stop_search = c.stop;
    TotalNodes = CAPTURE_INPUT_MASK;  // the next node polls
    EXPECT_EQ(t.Quiescence(-25, 25), -25) << c.what;
    EXPECT_EQ(stop_search, 1) << c.what;
    EXPECT_EQ(TotalNodes, CAPTURE_INPUT_MASK + 1) << c.what;
    EXPECT_TRUE(SamePosition(t, saved)) << c.what;
  }
}

// Wherever the count stands, a crowded capture search stops within one
// round of polls once input waits, and every capture node after stops at
// its entry: the unwinding costs a node for each move left above.
TEST_F(InputStop, QuiescenceStopsWithinAFewDozenNodes) {
  Table t;
  ASSERT_TRUE(SetFen(t, CROWDED));
  const Table saved = t;
  SendLine();
  for (u32 start : {0u, 1u, CAPTURE_INPUT_MASK - 1, 5000u}) {
    ResetSearchState();
    TotalNodes = start;
    t.Quiescence(-INFINITY_SCORE, INFINITY_SCORE);
    EXPECT_EQ(stop_search, 1) << start;
    EXPECT_LE(TotalNodes - start, 4 * (CAPTURE_INPUT_MASK + 1)) << start;
    EXPECT_TRUE(SamePosition(t, saved)) << start;
    const u32 before = TotalNodes;
    EXPECT_EQ(t.Quiescence(-7, 7), -7) << start;
    EXPECT_EQ(TotalNodes, before + 1) << start;
  }
}

// The same by a fixed count of nodes, which does not follow the polls'
// rhythm: a capture search that looked for input only rarely would run on
// for thousands of nodes from most counts.
TEST_F(InputStop, QuiescenceNoticesInputWithinAFewHundredNodes) {
  constexpr u32 FEW_HUNDRED = 500;
  Table t;
  ASSERT_TRUE(SetFen(t, CROWDED));
  SendLine();
  for (u32 start : {0u, 1u, 1000u, 2047u, 5000u, 70000u}) {
    ResetSearchState();
    TotalNodes = start;
    t.Quiescence(-INFINITY_SCORE, INFINITY_SCORE);
    EXPECT_EQ(stop_search, 1) << start;
    EXPECT_LE(TotalNodes - start, FEW_HUNDRED) << start;
  }
}

}  // namespace
