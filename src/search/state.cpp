// The search state's lines in the board's dump of a promotion without a piece.
#include "search/state.h"

#include "base/output.h"
#include "board/print.h"

namespace {

void PrintNodesPlyAndLine(bool white) {
  PrintFormatted("TotalNodes =  %u\n", TotalNodes);
  if (!white) return;
  const int32_t len = ply >= 0 && ply < MAX_PLY ? length_vetka[ply] : 0;
  char line[MAX_PLY * MOVE_TEXT_SIZE] = "";
  int at = 0;
  for (int i = 0; i < len && i < MAX_PLY; ++i) {
    if (i > 0) line[at++] = ' ';
    at += MoveName(vetka[i][i].posFrom, vetka[i][i].posTo, vetka[i][i].posInfo, line + at);
  }
  PrintFormatted("ply =  %d\nlength_vetka[ply] =  %d\n%s\n", ply, len, line);
}

}  // namespace

void InstallSearchFaultLines() { promotion_fault_search_lines = PrintNodesPlyAndLine; }
