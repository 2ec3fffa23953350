// The game's globals: the clock and search limits that the protocol sets,
// the book's and the hint's state, and force mode (the game's record is in
// game_record.h). Units: clocks from the interface in centiseconds,
// allotments, ticks and increments in milliseconds. Each one's start-up
// value is set in ResetGameGlobals (globals.cpp) as well as where it is
// defined.
//
// Names kept from the design: see src/README.md, Glossary.
#pragma once
#include "board/types.h"
#include "game/interface_delay.h"

constexpr int32_t MS_PER_CENTISECOND = 10;

// The clock and the control at start-up and after "new".
constexpr int32_t DEFAULT_CLOCK = 30000;  // centiseconds
constexpr int32_t DEFAULT_MOVES_PER_CONTROL = 40;

// Clock and search control.
extern int32_t time_left;       // engine's clock, centiseconds
// The clock at each control's start as "level" last gave it, from which
// "new" starts; centiseconds.
extern int32_t session_base;
extern int32_t otim;            // opponent's clock, centiseconds; only logged
extern int32_t all_moves_game;  // moves per control, 0 = whole game
extern int32_t make_moves_game; // the side's moves in this control, as the last allotment counted them
extern int64_t time_plus;       // increment per move, milliseconds
extern int32_t ST_MODE;         // 1: fixed time per move
extern int32_t st_time;         // fixed time per move, centiseconds
extern int32_t expected_clock;  // the clock after the engine's last move, milliseconds: the next "time" against it tells the delay
extern int32_t whole_game_allotment;  // milliseconds; only logged
// The interface's delay, learned over the session: it is the interface's
// and the machine's, not the game's, so "new" keeps it.
extern DelayEstimate interface_delay;
// The next "time" tells the delay: a game move was made since the last
// one, and nothing since set the clock anew.
extern bool delay_sample_due;

// The book and the hint.
extern int32_t out_of_book;
extern Move hint_move;
extern int32_t have_hint;
// 1: the interface's moves are played without claims or an answer.
extern int32_t force_mode;
// 1 from "post" until "nopost": the engine's own moves show their thinking
// lines (an analysis always does). Off at start-up: an interface that never
// asked may take any line naming a square for a move. "new" keeps it, as
// interfaces send "post" once.
extern int32_t post_mode;

// The game layer's globals at their start-up values: the settings at their
// defaults (as before the settings file is read), the clock and control of
// a new game with no increment or fixed time, no book miss or hint, no
// delay learned, force mode off and an empty record.
void ResetGameGlobals();
