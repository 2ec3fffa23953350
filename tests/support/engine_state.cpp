#include "support/engine_state.h"

#include <cstdlib>

#include "base/output.h"
#include "eval/eval.h"
#include "search/tt.h"
#include "support/position.h"

void InitEngineForTests() {
  InitTablesForTests();
  static bool done = false;
  if (!done) {
    InitPieceSquareTables();
    AllocPawnHash();
    done = true;
  }
  if (!hash_table || hash_entries != kTestHashEntries) {
    FreeHashTable();
    const int32_t saved_mb = hash_mb, saved_log = log_on;
    hash_mb = 0;  // one megabyte, and no size line
    if (!AllocHashTable()) std::abort();
    hash_mb = saved_mb;
    log_on = saved_log;
  }
}
