#include "suites/symmetry_runner.h"

#include <cstdio>

#include "base/output.h"
#include "base/platform_clock.h"
#include "board/keys.h"
#include "search/state.h"
#include "search/stop.h"
#include "suites/placement.h"
#include "suites/suites.h"

namespace {

// Wider than any score, so the search cannot cut at the window.
constexpr int32_t QUIET_ALPHA = -100000000;
constexpr int32_t QUIET_BETA = 10000000;
// Long enough that the search cannot stop on time.
constexpr u32 QUIET_TIME = 10000;

Table given, mirror;

// Both sides are valued with the pawn key alone: a position key would let
// the quiescence search meet transposition entries of earlier searches.
void ForgetPositionKeys(Table& t) {
  t.hash_lock = t.hash_index = 0;
  t.pawn_hash = ComputePawnHash(t);
}

// Mode 1: the static evaluation; any other: the quiescence search, whole:
// neither the state a stopped search left nor waiting input cuts it.
int32_t EngineValue(Table& t, int32_t mode) {
  if (mode == 1) return t.Evaluate(QUIET_ALPHA, QUIET_BETA);
  time_for_move = QUIET_TIME;
  time_begin = platform::Ticks();
  ply = 0;
  stop_search = 0;
  input_stops_search = false;
  const int32_t value = t.Quiescence(QUIET_ALPHA, QUIET_BETA);
  input_stops_search = true;
  return value;
}

}  // namespace

int32_t TestEvaluatePositionWith(const char* line, int32_t mode, PositionValue value) {
  given.ClearBoard();
  mirror.ClearBoard();
  const Placement board = ReadPlacement(given, line, false);
  if (!board.sound) {
    ReportUnusableLine(line);
    return -1;
  }
  given.side = 0;
  ForgetPositionKeys(given);
  const int32_t a = value(given, mode);

  ReadPlacement(mirror, line, true);
  mirror.side = 1;
  ForgetPositionKeys(mirror);
  const int32_t b = value(mirror, mode);

  if (a == b) return 1;
  PrintFormatted("Position: %s\n", line);
  given.PrintPosition();
  PrintFormatted("Evaluate: %d\n", a);
  mirror.PrintPosition();
  PrintFormatted("Evaluate: %d\n", b);
  return 0;
}

void TestEvaluateWith(const char* file, int32_t mode, PositionValue value) {
  PrintFormatted("Testing Evaluate function: %s\n", file);
  std::FILE* f = std::fopen(file, "r");
  if (!f) {
    PrintFormatted("Sory! I cannot find or access to test!%s\n", file);
    return;
  }
  int32_t tests = 0, errors = 0;
  ForEachTestLine(f, 7, [&](const char* line) {
    const int32_t same = TestEvaluatePositionWith(line, mode, value);
    if (same < 0) return true;
    ++tests;
    if (same == 0) {
      ++errors;
      PrintFormatted("ERROR!\n");
    }
    return true;
  });
  std::fclose(f);
  if (errors == 0)
    PrintFormatted("Ok!\n");
  else
    PrintFormatted("Fail!\nErros: %d/%d\n", errors, tests);
}

void TestEvaluate(const char* file, int32_t mode) { TestEvaluateWith(file, mode, EngineValue); }
