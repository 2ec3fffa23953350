#include "search/control.h"

#include "base/output.h"
#include "base/platform_clock.h"
#include "base/platform_input.h"
#include "board/print.h"


void ClearVetka() {
  for (auto& row : vetka)
    for (Move& m : row) m = Move{0, 0, 0};
}

int32_t InputAvailable() { return platform::InputWaiting() ? 1 : 0; }

bool TimeIsUp() { return platform::Ticks() - time_begin >= time_for_move; }

bool CachedTimeIsUp() {
  // The copy may still lag behind a start read from the clock itself: that
  // is no time spent yet, not a wrapped one.
  const u32 elapsed = platform::CachedTicks() - time_begin;
  return (elapsed < 0x80000000u ? elapsed : 0) >= time_for_move;
}

namespace {

void PrintNodesPlyAndLine(bool white) {
  Print("TotalNodes =  ");
  PrintUnsigned(TotalNodes);
  PrintLine();
  if (!white) return;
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

}  // namespace

void InstallSearchFaultLines() { promotion_fault_search_lines = PrintNodesPlyAndLine; }
