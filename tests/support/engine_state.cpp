#include "support/engine_state.h"

#include <cstdlib>

#include "base/output.h"
#include "board/game_history.h"
#include "book/book.h"
#include "eval/eval.h"
#include "game/globals.h"
#include "search/state.h"
#include "search/tt.h"
#include "support/position_support.h"

void InitEngineForTests() {
  InitTablesForTests();
  static bool done = false;
  if (!done) {
    InitPieceSquareTables();
    InstallSearchFaultLines();
    AllocPawnHash();
    done = true;
  }
  if (!hash_table || hash_entries != TEST_HASH_ENTRIES) {
    FreeHashTable();
    // One megabyte, and no size line.
    if (!AllocHashTable(0)) std::abort();
  }
}

void ResetEngineGlobals() {
  // Start-up's resets, the tablebases' aside: their tests register tables
  // of their own before they reset the rest.
  ResetBoardGlobals();
  ResetBookGlobals();
  ResetSearchGlobals();
  ResetGameGlobals();
}

void ResetEngineGlobalsWithoutLog() {
  ResetEngineGlobals();
  log_on = 0;
}
