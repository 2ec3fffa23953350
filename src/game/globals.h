// The game's globals: the clock and search limits that the protocol sets,
// and the game record. Units: clocks from the interface in centiseconds,
// allotments and ticks in milliseconds, increments in seconds.
#pragma once
#include "board/types.h"

// A fifty-move claim is due at this many half-moves without a pawn move or
// capture.
constexpr int32_t FIFTY_MOVE_LIMIT = 100;
constexpr int32_t MS_PER_CENTISECOND = 10;

// Clock and search control.
extern int32_t time_left;       // engine's clock, centiseconds
extern int32_t otim;            // opponent's clock, centiseconds; only logged
extern int32_t all_moves_game;  // moves per control, 0 = whole game
extern int32_t make_moves_game; // the side's moves in this control, as the last allotment counted them
extern int32_t time_plus;       // increment per move, seconds
extern int32_t ST_MODE;         // 1: fixed time per move
extern int32_t st_time;         // fixed time per move, centiseconds
extern int32_t expected_clock;  // milliseconds; only logged
extern int32_t whole_game_allotment;  // milliseconds; only logged

// Game record.
constexpr int GAME_MOVES_SIZE = 5000;
extern char game_moves[GAME_MOVES_SIZE];  // "e2e4e7e5...", the book's key
extern int32_t game_ply;
// Moves each side made since the game began, the interface's included: the
// interface's clock counts its controls by them.
extern int32_t side_moves[2];
extern int32_t out_of_book;
extern Move hint_move;
extern int32_t have_hint;
extern int32_t fifty_count;
extern int32_t force_mode;
