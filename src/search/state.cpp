// The search state's lines in the board's dump of a promotion without a piece.
#include "search/state.h"

#include "base/output.h"
#include "board/print.h"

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
