// Piece-square tables: one value per kind, colour and square, material
// included, each seen from the side that owns the man.
#pragma once
#include <array>

#include "board/squares.h"

enum PstKind : int {
  PST_PAWN,
  PST_KNIGHT,
  PST_BISHOP,
  PST_ROOK,
  PST_QUEEN,
  PST_KING_MIDDLE,
  PST_KING_END,
  PST_KINDS
};

// White rows come first, then the black twins in the same kind order.
constexpr int PstRow(int side, int kind) { return side * PST_KINDS + kind; }

enum : int32_t {
  PAWN_VALUE = 100,
  KNIGHT_VALUE = 300,
  BISHOP_VALUE = 300,
  ROOK_VALUE = 500,
  QUEEN_VALUE = 900,
};

using PstSet = std::array<std::array<int32_t, MAILBOX_CELLS>, 2 * PST_KINDS>;

// White's positional values without material, in bitboard order (a8 first).
inline constexpr int32_t WHITE_POSITIONAL[PST_KINDS][64] = {
    {  // pawn
       0,   0,   0,   0,   0,   0,   0,   0,
      15,  18,  26,  30,  30,  26,  18,  15,
      10,  12,  15,  20,  20,  15,  12,  10,
       3,   6,  12,  15,  15,  12,   6,   3,
       2,   5,  10,  13,  13,  10,   5,   2,
       1,   4,   8,   0,   0,   8,   4,   1,
       0,   3,   6, -15, -15,   6,   3,   0,
       0,   0,   0,   0,   0,   0,   0,   0,
    },
    {  // knight
     -45,   0,   0,   0,   0,   0,   0, -45,
     -30,   5,   8,   8,   8,   8,   5, -30,
       0,   5,  19,  24,  24,  19,   5,   0,
     -15,   2,  15,  16,  16,  15,   2, -15,
     -15,   0,   7,   7,   7,   7,   0, -15,
     -15,   0,   2,   1,   1,   2,   0, -15,
     -15,   0,   0,   0,   0,   0,   0,   0,
     -45, -14,  -8,  -8,  -8,  -8, -14, -45,
    },
    {  // bishop
       0, -10,  -5,  -5,  -5,  -5,  -5,   0,
     -10,   5,   0,   0,   0,   0,   5, -10,
       0,   0,   7,   0,   0,   7,   0,   0,
      -5,   0,   5,  10,  10,   5,   0,  -5,
      -5,   0,   5,  10,  10,   5,   0,  -5,
      -5,   0,   5,   0,   0,   5,   0,  -5,
     -10,   6,   0,   0,   0,   0,   6, -10,
       0, -13, -13,  -5,  -5, -13, -13,   0,
    },
    {  // rook
      -2,  -1,   0,   1,   1,   0,  -1,  -2,
      -2,  -1,   0,   1,   1,   0,  -1,  -2,
      -2,  -1,   0,   1,   1,   0,  -1,  -2,
      -2,  -1,   0,   1,   1,   0,  -1,  -2,
      -2,  -1,   0,   1,   1,   0,  -1,  -2,
      -2,  -1,   0,   1,   1,   0,  -1,  -2,
      -2,  -1,   0,   1,   1,   0,  -1,  -2,
      -2,  -1,   0,   1,   1,   0,  -1,  -2,
    },
    {  // queen
     -15,  -5,   5,   5,   5,   5,  -5, -15,
     -10,  -5,   5,   5,   5,   5,  -5, -10,
      -5,  -5,   5,  15,  15,   5,  -5,  -5,
      -5,  -5,   5,  15,  15,   5,  -5,  -5,
      -2,  -5,   5,  15,  15,   5,  -5,  -2,
       0,   5,  10,  10,  10,  10,   5,   0,
       0,   5,  10,  10,  10,  10,   5,   0,
       0,   5,   8,   8,   8,   8,   5,   0,
    },
    {  // king, middle game
     -25, -25, -25, -25, -25, -25, -25, -25,
     -25, -25, -25, -25, -25, -25, -25, -25,
     -25, -25, -25, -25, -25, -25, -25, -25,
     -25, -25, -25, -25, -25, -25, -25, -25,
     -25, -25, -25, -25, -25, -25, -25, -25,
     -25, -25, -25, -25, -25, -25, -25, -25,
      -5,  -5, -25, -25, -25, -25,  -5,  -5,
      10,  15,  10, -15,   0, -15,  15,  10,
    },
    {  // king, endgame
       0,  10,  20,  30,  30,  20,  10,   0,
      10,  20,  30,  40,  40,  30,  20,  10,
      20,  30,  40,  50,  50,  40,  30,  20,
      30,  40,  50,  60,  60,  50,  40,  30,
      30,  40,  50,  60,  60,  50,  40,  30,
      20,  30,  40,  50,  50,  40,  30,  20,
      10,  20,  30,  40,  40,  30,  20,  10,
       0,  10,  20,  30,  30,  20,  10,   0,
    },
};

// The tables as they stand before start-up: white positional values on the
// board, zero elsewhere and in every black table.
constexpr PstSet PositionalTables() {
  PstSet t{};
  for (int k = 0; k < PST_KINDS; ++k)
    for (int i = 0; i < 64; ++i) t[k][bit_to_square[i]] = WHITE_POSITIONAL[k][i];
  return t;
}

extern PstSet piece_square_tables;
// The same values by bit (0 = a8), filled with them at start-up.
extern std::array<std::array<int32_t, 64>, 2 * PST_KINDS> pst_by_bit;

// Same file, rank seen from the other side.
constexpr int32_t RankMirror(int32_t square) { return (11 - square / 10) * 10 + square % 10; }
