// The one way into a search, for the engine's move, the test suite, the
// benchmark and the tests: the set-up of the search state and of the root
// list, the set-up of each iteration, iterative deepening inside an
// aspiration window (or a fixed one), and the line that reports an
// iteration.
#pragma once
#include "base/output.h"
#include "board/table.h"
#include "search/root.h"
#include "search/search.h"
#include "search/state.h"

// Before a search: the legal moves of t into roots, ordered; the history
// tables cleared; t's keys computed afresh; the transposition table aged;
// the node counter, ply, line table, clock start and stop flag reset. The
// allotment, time_for_move, is the caller's.
void BeginSearch(Table& t, MoveList& roots);

// Before each root search: root scores, ply, line following and stop flag.
void BeginIteration(const MoveList& roots);

// One line per iteration: depth, score, time since the search began in
// units of ms_per_unit milliseconds, nodes, and the line of row 0.
void PrintSearchLine(int32_t score, u32 ms_per_unit);

struct DeepeningPlan {
  int32_t max_depth;   // deepest iteration
  int32_t half_width;  // the first window is -half_width .. half_width
  bool aspiration;     // later windows lie around the last score; else the
                       // first stays, wide enough that nothing fails it
  bool log_windows;    // log each window before its root search
  u32 first_iteration_ms;  // the first iteration's own bound (below)
};

struct Deepening {
  int32_t score;  // value of the last root search, 0 when none ran
  Move best;      // first root move after the last iteration inside its window
  bool stopped;   // the clock or waiting input cut an iteration
  bool ended;     // the report ended the deepening
};

// Widths of the aspiration window: around the last score, and the retry
// window at the failing edge when a narrow window fails.
constexpr int32_t ASPIRATION_HALF_WIDTH = 37;
constexpr int32_t ASPIRATION_NARROW = 75;
constexpr int32_t ASPIRATION_RETRY = 200;

// The engine's log line of a root window.
void LogRootWindow(int32_t alpha, int32_t beta);

// The first iteration may outlast the allotment: a move no iteration looked
// at may hang a piece, where one ply and the captures after it do not. It
// has a bound of its own, the caller's, since a crowded position's captures
// can take longer than any clock; never less than the allotment, nor than a
// floor that ordinary positions end their first iteration well inside. The
// allotment is back for every later iteration and when the deepening ends.
// Waiting input stops the first iteration as any other.
constexpr u32 FIRST_ITERATION_MIN_MS = 20;

class FirstIterationClock {
 public:
  explicit FirstIterationClock(u32 bound) : allotment_(time_for_move) {
    if (bound < FIRST_ITERATION_MIN_MS) bound = FIRST_ITERATION_MIN_MS;
    if (bound > time_for_move) time_for_move = bound;
  }
  ~FirstIterationClock() { Release(); }
  FirstIterationClock(const FirstIterationClock&) = delete;
  FirstIterationClock& operator=(const FirstIterationClock&) = delete;
  void Release() { time_for_move = allotment_; }

 private:
  const u32 allotment_;
};

// Iterations 1, 2, ... while the list holds two moves or more. A fail-low
// searches the same depth again in a wider window without a report; a
// fail-high reports (inside = false) and searches again; an iteration inside
// its window reorders the roots, takes the best move and reports (inside =
// true). The report returns false to end the deepening at once. A side of
// the window already open to infinity is not widened: such a result stands.
template <class Report>
Deepening Deepen(Table& t, MoveList& roots, const DeepeningPlan& plan, Report&& report) {
  Deepening d{0, roots.count > 0 ? roots.moves[1] : Move{0, 0, 0}, false, false};
  int32_t alpha = -plan.half_width, beta = plan.half_width;
  FirstIterationClock clock(plan.first_iteration_ms);
  for (depth_iter = 1; roots.count >= 2 && depth_iter <= plan.max_depth; ++depth_iter) {
    for (;;) {
      BeginIteration(roots);
      if (plan.log_windows && log_on == 1 && add_info_in_log == 1) LogRootWindow(alpha, beta);
      d.score = t.RootSearch(depth_iter, alpha, beta, roots);
      if (stop_search == 1) {
        d.stopped = true;
        return d;
      }
      SortRootMoves(roots);
      if (d.score <= alpha && alpha > -INFINITY_SCORE) {
        if (beta - alpha <= ASPIRATION_NARROW) {
          beta = d.score + 1;
          alpha = beta - ASPIRATION_RETRY;
        } else {
          alpha = -INFINITY_SCORE;
        }
        continue;
      }
      if (d.score >= beta && beta < INFINITY_SCORE) {
        if (!report(d.score, false)) {
          d.ended = true;
          return d;
        }
        if (beta - alpha <= ASPIRATION_NARROW) {
          alpha = d.score - 1;
          beta = alpha + ASPIRATION_RETRY;
        } else {
          beta = INFINITY_SCORE;
        }
        continue;
      }
      break;
    }
    d.best = roots.moves[1];
    clock.Release();
    if (!report(d.score, true)) {
      d.ended = true;
      return d;
    }
    if (plan.aspiration) {
      alpha = d.score - ASPIRATION_HALF_WIDTH;
      beta = d.score + ASPIRATION_HALF_WIDTH;
    }
  }
  return d;
}

// A search of t to a fixed depth with no clock, through the engine's own
// deepening: its node count depends only on the position, the depth and what
// the transposition table and game history already hold.
struct FixedDepthResult {
  int32_t score;  // of the last iteration, side to move's view
  Move best;      // {0,0,0} without moves
  u32 nodes;
};
FixedDepthResult SearchFixedDepth(Table& t, int32_t depth, MoveList& roots);
