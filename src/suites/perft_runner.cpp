/*
 * Counts perft leaves depth by depth with timing, and feeds it test positions read from a file,
 * each taken with White to move and run to a fixed depth of six.
 */
#include "suites/perft_runner.h"

#include <cinttypes>
#include <cstdio>

#include "base/output.h"
#include "base/platform_clock.h"
#include "board/table.h"
#include "suites/placement.h"
#include "suites/suites.h"

namespace {

constexpr int32_t PERFT_TEST_DEPTH = 6;

Table board;
u32 perft_time_begin = 0;

}  // namespace

void PerftByDepth(Table& t, int32_t depth, LeafCounter count) {
  u64 total = 0;
  perft_time_begin = platform::Ticks();
  for (int32_t d = 1; d <= depth; ++d) {
    const u64 leaves = count(t, d);
    total += leaves;
    // Time runs from before depth 1, so the speed at depth 3 divides that depth's leaves by the
    // time of depths 1 to 3.
    const u32 ms = platform::Ticks() - perft_time_begin;
    PrintFormatted("%d %" PRIu64 "  %" PRIu64 "  time: %u", d, leaves, total, ms);
    if (ms != 0) PrintFormatted(" speed %" PRIu64, leaves / ms);
    PrintLine();
  }
}

void PerftByDepth(Table& t, int32_t depth) {
  PerftByDepth(t, depth, [](Table& position, int32_t plies) { return position.Perft(plies); });
}

void PerftTestPositionToDepth(const char* line, int32_t depth) {
  board.ClearBoard();
  if (!ReadPlacement(board, line, false).sound) {
    ReportUnusableLine(line);
    return;
  }
  // No side is read from the line: White always moves.
  board.side = 0;
  PerftByDepth(board, depth);
  PrintLine();
}

// The mode is not used.
void PerftTestPosition(const char* line, int32_t) { PerftTestPositionToDepth(line, PERFT_TEST_DEPTH); }

void PerftTest(const char* file, int32_t mode) {
  PrintFormatted("PerftTest: %s\n", file);
  std::FILE* f = std::fopen(file, "r");
  if (!f) {
    PrintFormatted("Sory! I cannot find or access to perfttest (%s)\n", file);
    return;
  }
  ForEachTestLine(f, 7, [&](const char* line) {
    PerftTestPosition(line, mode);
    return true;
  });
  std::fclose(f);
  PrintFormatted("Perft -  done\n");
}
