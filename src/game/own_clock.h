// The engine's own clock, for interfaces that set a control with "level"
// and never report the clock with "time": each of the engine's moves takes
// its time off the clock and gives the increment, and a control's last
// move gives the control's base again. A "time" sets the clock whenever it
// comes, so under an interface that reports it before every move these
// rules change nothing.
//
// Names kept from the design: see src/README.md, Glossary.
#pragma once
#include <cstdint>

// The base of "level": whole minutes ("5") or minutes and seconds ("0:20",
// "2:30"), decimal, saturating, in centiseconds. False for any other text
// (a sign, a fraction, a missing part, anything after the number), and
// then `centiseconds` is left alone.
bool ParseLevelBase(const char* word, int32_t& centiseconds);

struct OwnMove {
  int32_t time_left;       // centiseconds, when the move began
  int64_t used_ms;         // from the engine's start of the move
  int64_t time_plus;       // increment, milliseconds
  int32_t all_moves_game;  // moves per control, 0 = whole game
  int32_t moves_made;      // the side's moves in the game, this one included; 0: no move
  int32_t session_base;    // centiseconds at each control's start
};

struct OwnClock {
  int32_t time_left;    // centiseconds
  int32_t expected_ms;  // the clock the interface should report next
};

// The clock once the engine's move is made; saturating.
OwnClock ClockAfterOwnMove(const OwnMove& move);
