/*
 * Runs an EPD suite. For each line, the board is placed, its side, en-passant square and answers
 * are read, the hash table is wiped, and a timed iterative search is run. The first move of the
 * list is then named and matched against the answers. EpdRun carries the tallies, the solved flags
 * and the reused table, move list and answers from line to line, and PrintSummary reports them
 * once the file ends.
 */
#include <cstdio>

#include "base/output.h"
#include "base/platform_clock.h"
#include "board/keys.h"
#include "board/movegen.h"
#include "board/print.h"
#include "search/driver.h"
#include "search/ordering.h"
#include "search/state.h"
#include "search/tt.h"
#include "suites/epd_position.h"
#include "suites/placement.h"
#include "suites/suites.h"

namespace {

constexpr int MAX_POSITIONS = 9999;
constexpr int32_t MAX_ITERATION = 100;
constexpr int32_t ROOT_WINDOW = 600001;

struct EpdRun {
  int32_t positions = 0;
  int32_t errors = 0;
  // Indexed by position number, 1 to MAX_POSITIONS; slot 0 stays unused.
  bool solved[MAX_POSITIONS + 1] = {};
  u32 max_speed = 0;
  u32 min_speed = 0;
  u64 speed_sum = 0;
  Table t{};
  MoveList list{};
  EpdAnswers answers{};
};

void RunPosition(EpdRun& run, const char* line, const char* side_char) {
  Table& t = run.t;
  MoveList& list = run.list;
  const int32_t n = ++run.positions;

  PrintFormatted("\n%d %s\n", n, line);
  t.PrintPosition();

  // side_char is the character just after the board's ending blank.
  t.side = *side_char == 'w' ? 0 : 1;
  root_side = t.side;
  ReadEnPassant(t, side_char);
  ReadAnswers(line, run.answers);

  ClearHashTable();
  BeginSearch(t, list);
  PrintMoveList(list);
  PrintFormatted("Start...\n");
  // The first iteration is bounded by the run's own time.
  const DeepeningPlan plan{MAX_ITERATION, ROOT_WINDOW, false, false, time_for_move};
  Deepen(t, list, plan, [](int32_t score, bool) {
    PrintSearchLine(score, 1);
    return true;
  });

  char move[MOVE_TEXT_SIZE] = "none";
  bool fits = false;
  if (list.count >= 1) {
    // The list counts from 1; an empty one leaves "none" and counts as an error.
    const Move& best = list.moves[1];
    MoveName(best.posFrom, best.posTo, best.posInfo, move);
    fits = AnyAnswerFits(run.answers, t, best);
  }
  if (fits)
    run.solved[n] = true;
  else
    ++run.errors;

  u32 ms = platform::Ticks() - time_begin;
  if (ms == 0) ms = 1;
  // Nodes per millisecond equal thousands per second: 3,000,000 nodes in 1500 ms give 2000.
  const u32 speed = TotalNodes / ms;
  PrintFormatted("move: %s %s Speed: %u KNodes/sec\n", move, fits ? "Ok" : "Error", speed);

  // The first position seeds both extremes; otherwise the minimum would stay at 0.
  if (n == 1) {
    run.max_speed = run.min_speed = speed;
  } else {
    if (speed > run.max_speed) run.max_speed = speed;
    if (speed < run.min_speed) run.min_speed = speed;
  }
  run.speed_sum += speed;
}

void PrintSpeed(const char* label, u64 speed) {
  PrintFormatted("%s%u KNodes/sec\n", label, static_cast<u32>(speed));
}

// The numbers of the positions solved, or of those not solved, on one line.
void PrintPositionNumbers(const EpdRun& run, bool solved) {
  const char* gap = "";
  for (int i = 1; i <= run.positions; ++i)
    if (run.solved[i] == solved) {
      PrintFormatted("%s%d", gap, i);
      gap = " ";
    }
  PrintLine();
}

void PrintSummary(const EpdRun& run) {
  PrintFormatted("Total: %d\nSolutions: %d\nErrors: %d\n", run.positions, run.positions - run.errors, run.errors);
  // An empty run has no speeds: they read 0.
  PrintSpeed("MaxSpeed: ", run.max_speed);
  PrintSpeed("MinSpeed: ", run.min_speed);
  // Integer mean: speeds 2000 and 2001 average 2000.
  PrintSpeed("Speed: ", run.positions > 0 ? run.speed_sum / static_cast<u64>(run.positions) : 0);
  PrintFormatted("Solitions\n");
  PrintPositionNumbers(run, true);
  PrintFormatted("\nNoSolitions\n");
  PrintPositionNumbers(run, false);
}

}  // namespace

void EpdTest(int32_t seconds, const char* file) {
  PrintFormatted("EPD-Test: %s\nTime:%d\n\n", file, seconds);

  // A negative time would wrap into weeks per position.
  const u64 ms = seconds > 0 ? static_cast<u64>(seconds) * 1000u : 0;
  // Seconds times 1000 fits in 64 bits. Past the 32-bit tick range, as with 5,000,000 s, the time
  // is held at 4294967295 ms.
  time_for_move = ms > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<u32>(ms);

  std::FILE* f = std::fopen(file, "r");
  if (!f) {
    PrintFormatted("Can't find test %s\n", file);
    return;
  }

  EpdRun run;
  ForEachTestLine(f, 8, [&](const char* line) {
    Table& t = run.t;
    t.ClearBoard();
    const Placement board = ReadPlacement(t, line, false);
    // The blank after the board is required, since RunPosition reads the side from the character
    // past it.
    if (!board.sound || *board.end != ' ') {
      ReportUnusableLine(line);
      return true;
    }
    // Checked before the run, so the solved index never passes MAX_POSITIONS.
    if (run.positions == MAX_POSITIONS) {
      PrintFormatted("Stopped: a run takes at most %d positions\n", MAX_POSITIONS);
      return false;
    }
    RunPosition(run, line, board.end + 1);
    return true;
  });
  std::fclose(f);
  PrintSummary(run);
}
