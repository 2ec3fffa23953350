// The time allotment of one engine move, computed from the clock as the
// interface reported it. Pure, so that the clock rules can be checked
// without running a search.
//
// Names kept from the design: see src/README.md, Glossary.
#pragma once
#include <cstddef>

#include "board/types.h"

struct ClockState {
  int32_t time_left;        // centiseconds; negative after a flag fall
  int32_t all_moves_game;   // moves per control, 0 = whole game
  int32_t make_moves_game;  // the side's moves made in this control
  int64_t time_plus;        // increment, milliseconds
  int32_t st_mode;          // 1: fixed time per move
  int32_t st_time;          // centiseconds
  int64_t delay_us;         // the interface's delay per reply, microseconds
};

struct Allotment {
  u32 time_for_move;         // milliseconds
  int64_t clock_ms;          // the clock in milliseconds, for the log
  bool whole_game;           // the whole-game division was used
  int32_t whole_game_ms;     // its allotment, when whole_game
  u32 first_iteration_ms;    // bound of the first iteration, milliseconds
  int64_t kept_back_ms;      // the clock kept back for the interface's delay
};

// The clock globals as they stand, with the moves of the current control
// counted from the side's moves in the game.
ClockState CurrentClock(int32_t side);

// Of a side's moves since the game began, those made in the current
// control: every control of all_moves_game moves starts when the last one
// is complete, and a whole-game control holds them all.
int32_t MovesInControl(int32_t moves_made, int32_t all_moves_game);

// Never negative, never past what 32 bits hold, and never a division by a
// count of zero or less: a negative move count is taken as the whole game,
// a control counted past its end as its last move, and a negative increment
// as none. The reply's own way to the interface is kept out of the
// allotment: a clock is never spent to its last milliseconds, and a fixed
// time per move ends early enough. The interface's delay, where the
// increment does not cover it, is kept back for every move still to come
// in the control (in a whole game, for as many moves as games last), and
// the rest of the clock is spread as the whole clock is without a delay.
// The first iteration, which may run past the allotment, never runs past
// half of that rest, nor past a fixed time per move.
Allotment ComputeAllotment(const ClockState& clock);

// The decimal digits at p, read past, as one number that saturates where
// the clock's other numbers saturate; false when p holds no digit.
bool ReadSaturatedDigits(const char*& p, int64_t& value);

// The increment as interfaces send it, decimal seconds with an optional
// fraction, in milliseconds; digits past the millisecond are dropped, and a
// negative increment is none.
int64_t ParseIncrement(const char* word);

// Milliseconds as seconds for the log: whole seconds alone, else the
// fraction without its trailing zeros.
void SecondsText(int64_t ms, char* text, size_t cap);
