#include "game/globals.h"

#include "game/game_record.h"
#include "game/settings_file.h"

int32_t time_left = DEFAULT_CLOCK;
int32_t session_base = DEFAULT_CLOCK;
int32_t otim = 0;
int32_t all_moves_game = DEFAULT_MOVES_PER_CONTROL;
int32_t make_moves_game = 0;
int64_t time_plus = 0;
int32_t ST_MODE = 0;
int32_t st_time = 0;
int32_t expected_clock = 0;
int32_t whole_game_allotment = 0;
DelayEstimate interface_delay = {0, 0};
bool delay_sample_due = false;

int32_t out_of_book = 0;
Move hint_move = {0, 0, 0};
int32_t have_hint = 0;
int32_t force_mode = 0;
int32_t post_mode = 0;

// Start-up and the tests set the globals above back through this, and those
// of the settings and the record through the resets beside them: a new
// global's start-up value goes here as well as in its definition.
void ResetGameGlobals() {
  SetDefaultSettings();

  time_left = DEFAULT_CLOCK;
  session_base = DEFAULT_CLOCK;
  otim = 0;
  all_moves_game = DEFAULT_MOVES_PER_CONTROL;
  make_moves_game = 0;
  time_plus = 0;
  ST_MODE = 0;
  st_time = 0;
  expected_clock = 0;
  whole_game_allotment = 0;
  interface_delay = DelayEstimate{0, 0};
  delay_sample_due = false;

  out_of_book = 0;
  hint_move = Move{0, 0, 0};
  have_hint = 0;
  force_mode = 0;
  post_mode = 0;

  ClearRecord();
}
