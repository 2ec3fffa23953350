#include "game/globals.h"

int32_t time_left = DEFAULT_CLOCK;
int32_t session_base = DEFAULT_CLOCK;
int32_t session_moves = DEFAULT_MOVES_PER_CONTROL;
int32_t otim = 0;
int32_t all_moves_game = DEFAULT_MOVES_PER_CONTROL;
int32_t make_moves_game = 0;
int64_t time_plus = 0;
int32_t ST_MODE = 0;
int32_t st_time = 0;
int32_t expected_clock = 0;
int32_t whole_game_allotment = 0;

int32_t out_of_book = 0;
Move hint_move = {0, 0, 0};
int32_t have_hint = 0;
int32_t force_mode = 0;
int32_t post_mode = 0;
