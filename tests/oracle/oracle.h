// The independent oracle: Debian's distance-to-mate tables of the three-man
// endings, read through their library's public probing calls only. A
// verdict speaks for the side to move; a win or a loss is
// counted in moves of the winning side (a win in 1 mates at once, a loss
// in 0 is mate on the board).
//
// The values that the engine's tables store for a verdict, and the score
// that the engine's probe makes of them, are given here as the tests
// expect them, independently of the engine's code.
#pragma once
#include <cstdint>
#include <string>

#include "oracle/oracle_position.h"

namespace oracle {

enum class Outcome { DRAW, WIN, LOSS, UNKNOWN };

struct Verdict {
  Outcome outcome;
  int32_t moves;  // to mate for a win; until mated for a loss
};

// Opens the tables of a directory; false with the reason in error.
bool Open(const std::string& dir, std::string& error);
void Close();

// UNKNOWN for a position the tables hold no value for (one they call
// illegal, or one of other material).
Verdict Probe(const Position& p);

// The stored byte: a win in n is 127 - n, a loss in m is m - 126, a draw 0.
constexpr int32_t NO_POSITION = 127;
int32_t StoredValue(const Verdict& v);
// The score the probe gives for that byte.
int32_t ProbeScore(const Verdict& v);

std::string Describe(const Verdict& v);  // "win 12", "loss 0", "draw"

}  // namespace oracle
