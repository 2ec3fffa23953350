// Every mutable global of the search: the line table, the counters and
// flags of a running search and its limits, the history tables and the
// transposition table.
#include "search/ordering.h"
#include "search/state.h"
#include "search/stop.h"
#include "search/tt.h"

Move vetka[MAX_PLY][MAX_PLY];
int32_t length_vetka[MAX_PLY];
int32_t ply = 0;
u32 TotalNodes = 0;
int32_t stop_search = 0;
int32_t follow_pv = 0;
int32_t root_scores[MAX_MOVES + 1];
bool input_stops_search = true;
u32 time_begin = 0;
u32 time_for_move = 0;
int32_t root_side = 0;
int32_t depth_iter = 0;
int32_t max_depth = DEFAULT_MAX_DEPTH;

int32_t cutoff_history[MAILBOX_CELLS][MAILBOX_CELLS];
int32_t improve_history[MAILBOX_CELLS][MAILBOX_CELLS];

HashEntry* hash_table = nullptr;
u32 hash_entries = 0;
u32 hash_slot_mask = 0;
char hash_age = '1';

void ClearVetka() {
  for (auto& row : vetka)
    for (Move& m : row) m = Move{0, 0, 0};
}

// Start-up and the tests set the globals above back through this: a new
// global's start-up value goes here as well as in its definition.
void ResetSearchGlobals() {
  ClearVetka();
  for (int32_t& n : length_vetka) n = 0;
  ply = 0;
  TotalNodes = 0;
  stop_search = 0;
  follow_pv = 0;
  for (int32_t& s : root_scores) s = 0;
  time_begin = 0;
  time_for_move = 0;
  root_side = 0;
  depth_iter = 0;
  max_depth = DEFAULT_MAX_DEPTH;

  ClearHistory();

  ClearHashTable();
  hash_age = '1';
}
