/*
 * Prepares and runs the root of a search: the start resets counters, the line table and history,
 * generates and scores the root moves and computes the position's keys, and each deepening pass
 * then clears the root scores. Progress goes out as one search line per report and a logged root
 * window, and a fixed-depth search runs the deepening with no time limit.
 */
#include "search/driver.h"

#include <cstdio>

#include "base/platform_clock.h"
#include "board/keys.h"
#include "board/movegen.h"
#include "board/print.h"
#include "search/ordering.h"
#include "search/tt.h"

void BeginSearch(Table& t, MoveList& roots) {
  TotalNodes = 0;
  ply = 0;
  ClearVetka();
  time_begin = platform::Ticks();
  stop_search = 0;
  LegalMovesInto(t, roots);
  ScoreMoves(t, roots);
  ClearHistory();
  t.pawn_hash = ComputePawnHash(t);
  t.hash_lock = ComputeHashLock(t);
  t.hash_index = ComputeHashIndex(t);
  // Flips hash_age between the characters '0' and '1' each search; any other value becomes '1'.
  hash_age = hash_age == '1' ? '0' : '1';
}

void BeginIteration(const MoveList& roots) {
  for (int i = 1; i <= roots.count; ++i) root_scores[i] = 0;
  ply = 0;
  follow_pv = 1;
  stop_search = 0;
}

// Written as one line: the search goes on, or the reply waits, only after
// the line, and its fragments each cost the log a file operation.
void PrintSearchLine(int32_t score, u32 ms_per_unit) {
  char text[64 + MAX_PLY * MOVE_TEXT_SIZE];
  // Columns: iteration depth, score, elapsed ticks divided by ms_per_unit, then nodes.
  int at = std::snprintf(text, sizeof text, "%d %d %u %u", depth_iter, score,
                         (platform::Ticks() - time_begin) / ms_per_unit, TotalNodes);
  // Capped at MAX_PLY, which the buffer is sized for.
  const int32_t n = length_vetka[0] < MAX_PLY ? length_vetka[0] : MAX_PLY;
  for (int i = 0; i < n; ++i) {
    text[at++] = ' ';
    at += MoveName(vetka[0][i].posFrom, vetka[0][i].posTo, vetka[0][i].posInfo, text + at);
  }
  PrintWholeLine(text);
}

void LogRootWindow(int32_t alpha, int32_t beta) {
  char text[160];
  std::snprintf(text, sizeof text, "%41s>>>>>>> RootAlpha = %d -  RootBeta = %d", "", alpha, beta);
  LogLine(text);
}

FixedDepthResult SearchFixedDepth(Table& t, int32_t depth, MoveList& roots) {
  BeginSearch(t, roots);
  // Set after BeginSearch so that no time bound stops this search.
  time_for_move = NO_TIME_LIMIT;
  const DeepeningPlan plan{depth, INFINITY_SCORE, true, false, NO_TIME_LIMIT};
  const Deepening d = Deepen(t, roots, plan, [](int32_t, bool) { return true; });
  return FixedDepthResult{d.score, d.best, TotalNodes};
}
