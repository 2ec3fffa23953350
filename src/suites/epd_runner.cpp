#include <cstdio>

#include "base/output.h"
#include "base/platform_clock.h"
#include "board/keys.h"
#include "board/movegen.h"
#include "board/print.h"
#include "search/control.h"
#include "search/driver.h"
#include "search/ordering.h"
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

  PrintLine();
  Print(n);
  Print(" ");
  Print(line);
  PrintLine();
  t.PrintPosition();

  t.side = *side_char == 'w' ? 0 : 1;
  root_side = t.side;
  ReadEnPassant(t, side_char);
  ReadAnswers(line, run.answers);

  ClearHashTable();
  BeginSearch(t, list);
  PrintMoveList(list);
  Print("Start...");
  PrintLine();
  // The first iteration is bounded by the run's own time.
  const DeepeningPlan plan{MAX_ITERATION, ROOT_WINDOW, false, false, time_for_move};
  Deepen(t, list, plan, [](int32_t score, bool) {
    PrintSearchLine(score, 1);
    return true;
  });

  Print("move: ");
  bool fits = false;
  if (list.count >= 1) {
    const Move& best = list.moves[1];
    PrintMove(best.posFrom, best.posTo, best.posInfo);
    fits = AnyAnswerFits(run.answers, t, best);
  } else {
    Print("none ");
  }
  if (fits) {
    Print("Ok ");
    run.solved[n] = true;
  } else {
    Print("Error ");
    ++run.errors;
  }

  u32 ms = platform::Ticks() - time_begin;
  if (ms == 0) ms = 1;
  const u32 speed = TotalNodes / ms;
  Print("Speed: ");
  PrintUnsigned(speed);
  Print(" KNodes/sec");
  PrintLine();

  if (n == 1) {
    run.max_speed = run.min_speed = speed;
  } else {
    if (speed > run.max_speed) run.max_speed = speed;
    if (speed < run.min_speed) run.min_speed = speed;
  }
  run.speed_sum += speed;
}

void PrintSpeed(const char* label, u64 speed) {
  Print(label);
  PrintUnsigned(static_cast<u32>(speed));
  Print(" KNodes/sec");
  PrintLine();
}

void PrintSummary(const EpdRun& run) {
  Print("Total: ");
  Print(run.positions);
  PrintLine();
  Print("Solutions: ");
  Print(run.positions - run.errors);
  PrintLine();
  Print("Errors: ");
  Print(run.errors);
  PrintLine();
  // An empty run has no speeds: they read 0.
  PrintSpeed("MaxSpeed: ", run.max_speed);
  PrintSpeed("MinSpeed: ", run.min_speed);
  PrintSpeed("Speed: ", run.positions > 0 ? run.speed_sum / static_cast<u64>(run.positions) : 0);
  Print("Solitions");
  PrintLine();
  for (int i = 1; i <= run.positions; ++i)
    if (run.solved[i]) {
      Print(i);
      Print(" ");
    }
  PrintLine();
  PrintLine();
  Print("NoSolitions");
  PrintLine();
  for (int i = 1; i <= run.positions; ++i)
    if (!run.solved[i]) {
      Print(i);
      Print(" ");
    }
  PrintLine();
}

}  // namespace

void EpdTest(int32_t seconds, const char* file) {
  Print("EPD-Test: ");
  Print(file);
  PrintLine();
  Print("Time:");
  Print(seconds);
  PrintLine();
  PrintLine();

  // A negative time would wrap into weeks per position.
  const u64 ms = seconds > 0 ? static_cast<u64>(seconds) * 1000u : 0;
  time_for_move = ms > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<u32>(ms);

  std::FILE* f = std::fopen(file, "r");
  if (!f) {
    Print("Can't find test ");
    Print(file);
    PrintLine();
    return;
  }

  EpdRun run;
  ForEachTestLine(f, 8, [&](const char* line) {
    Table& t = run.t;
    t.ClearBoard();
    const Placement board = ReadPlacement(t, line, false);
    if (!board.sound || *board.end != ' ') {
      ReportUnusableLine(line);
      return true;
    }
    if (run.positions == MAX_POSITIONS) {
      Print("Stopped: a run takes at most ");
      Print(MAX_POSITIONS);
      Print(" positions");
      PrintLine();
      return false;
    }
    RunPosition(run, line, board.end + 1);
    return true;
  });
  std::fclose(f);
  PrintSummary(run);
}
