#include "game/new_game.h"

#include "game/game_record.h"
#include "game/globals.h"
#include "search/ordering.h"
#include "search/state.h"
#include "search/tt.h"

void ResetGame() {
  ClearHashTable();
  ClearRecord();
  force_mode = 0;
  ST_MODE = 0;
  make_moves_game = 0;
  // A game of the session: interfaces send "level" before "new" or after
  // it, and only "level" sets the moves per control.
  time_left = session_base;
  // The delay learned stays: it is the interface's, not the game's.
  delay_sample_due = false;
  max_depth = DEFAULT_MAX_DEPTH;
  have_hint = 0;
  ClearHistory();
  out_of_book = 0;
}

void NewGame(Table& t) {
  ResetGame();
  t.SetStartPosition();
  RecordPosition(t, t.side);
}
