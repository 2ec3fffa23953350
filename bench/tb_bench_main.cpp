// The tablebase benchmark on its own.
#include "bench/tb_bench.h"
#include "board/squares.h"
#include "eval/eval.h"
#include "game/settings.h"
#include "search/tt.h"
#include "support/position.h"

int main() {
  log_on = 0;
  InitPieceSquareTables();
  InitTablesForTests();
  AllocPawnHash();
  // Exits with status 1, before any figure is printed, when the transposition table cannot be
  // allocated.
  if (!AllocHashTable()) return 1;
  ClearHashTable();
  BenchTablebases();
  return 0;
}
