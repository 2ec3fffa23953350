#include "support/engine_state.h"

#include <cstdlib>

#include "base/output.h"
#include "eval/eval.h"
#include "game/globals.h"
#include "game/new_game.h"
#include "game/settings_file.h"
#include "search/control.h"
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
  SetDefaultSettings();
  // The session's control, from which the reset starts.
  session_base = DEFAULT_CLOCK;
  session_moves = DEFAULT_MOVES_PER_CONTROL;
  ResetGame();
  // What "new" keeps: the increment, the fixed time, the other clock, the
  // hint, the side the engine last played, the noted times and "post".
  time_plus = 0;
  st_time = 0;
  otim = 0;
  hint_move = Move{0, 0, 0};
  expected_clock = 0;
  whole_game_allotment = 0;
  root_side = 0;
  post_mode = 0;
}

void ResetEngineGlobalsWithoutLog() {
  ResetEngineGlobals();
  log_on = 0;
}
