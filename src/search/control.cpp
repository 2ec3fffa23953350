#include "search/control.h"

#include "base/output.h"
#include "base/platform.h"
#include "board/print.h"

Move vetka[MAX_PLY][MAX_PLY];
int32_t length_vetka[MAX_PLY];
int32_t ply = 0;
int32_t stop_search = 0;
int32_t follow_pv = 0;
int32_t root_scores[MAX_MOVES + 1];
u32 time_begin = 0;
u32 time_for_move = 0;
int32_t root_side = 0;
int32_t depth_iter = 0;
int32_t max_depth = 70;

void ClearVetka() {
  for (auto& row : vetka)
    for (Move& m : row) m = Move{0, 0, 0};
}

int32_t InputAvailable() { return platform::InputWaiting() ? 1 : 0; }

bool TimeIsUp() { return platform::Ticks() - time_begin >= time_for_move; }

namespace {

void PrintPlyAndLine() {
  Print("ply =  ");
  Print(ply);
  PrintLine();
  const int32_t len = ply >= 0 && ply < MAX_PLY ? length_vetka[ply] : 0;
  Print("length_vetka[ply] =  ");
  Print(len);
  PrintLine();
  for (int i = 0; i < len && i < MAX_PLY; ++i) PrintMove(vetka[i][i].posFrom, vetka[i][i].posTo, vetka[i][i].posInfo);
  PrintLine();
}

[[maybe_unused]] const bool kFaultLinesInstalled = (promotion_fault_search_lines = PrintPlyAndLine, true);

}  // namespace
