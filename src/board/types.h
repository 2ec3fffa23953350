// Men, squares and moves.
//
// The board is a mailbox, ten cells to a row with rank 8 at the top (the
// SQ_ names below), so White moves toward lower indices. A frame of border
// cells, two rows deep above and below and one column at each side, keeps
// every step and knight's jump from a board square inside the array. Border
// cells hold 0, empty squares EMPTY.
//
// Each man's code ORs its colour flag (W_FIGURE or B_FIGURE) with a single
// bit reserved for that colour and kind; OR-ing such bits gives a mask that
// tests for any of several kinds in one AND.
//
// Bitboards number the board squares in the mailbox's order, a8 in the
// lowest bit and h1 in the highest (bit_to_square and square_bit convert).
// Walks take the lowest bit first, which is what orders the men a8 to h1.
//
// Names kept from the design: see src/README.md, Glossary.
#pragma once
#include <cstdint>

using u64 = uint64_t;
using u32 = uint32_t;

// Cells of the mailbox, border included: ten to a row, twelve rows.
constexpr int MAILBOX_CELLS = 10 * 12;

enum : int32_t {
  EMPTY = 0x4000,
  W_FIGURE = 0x2000,
  B_FIGURE = 0x1000,

  W_PAWN = 0x2001,
  W_KNIGHT = 0x2002,
  W_BISHOP = 0x2004,
  W_ROOK = 0x2008,
  W_QUEEN = 0x2010,
  W_KING = 0x2020,

  B_PAWN = 0x1040,
  B_KNIGHT = 0x1080,
  B_BISHOP = 0x1100,
  B_ROOK = 0x1200,
  B_QUEEN = 0x1400,
  B_KING = 0x1800,

  // Kind masks over both colours' kind bits.
  W_PAWN_KING = 0x21,
  B_PAWN_KING = 0x840,
  W_ROOK_QUEEN = 0x18,
  B_ROOK_QUEEN = 0x600,
  W_BISHOP_QUEEN = 0x14,
  B_BISHOP_QUEEN = 0x500,
};

inline bool w_figure(int32_t code) { return (code & W_FIGURE) != 0; }
inline bool b_figure(int32_t code) { return (code & B_FIGURE) != 0; }

// Named squares used by castling and the tables.
enum : int32_t {
  SQ_A8 = 21, SQ_B8 = 22, SQ_C8 = 23, SQ_D8 = 24, SQ_E8 = 25, SQ_F8 = 26, SQ_G8 = 27, SQ_H8 = 28,
  SQ_A1 = 91, SQ_B1 = 92, SQ_C1 = 93, SQ_D1 = 94, SQ_E1 = 95, SQ_F1 = 96, SQ_G1 = 97, SQ_H1 = 98,
};

struct Move {
  int32_t posFrom;
  int32_t posTo;
  int32_t posInfo;  // 0, or the code a pawn promotes to
};

inline bool operator==(const Move& a, const Move& b) {
  return a.posFrom == b.posFrom && a.posTo == b.posTo && a.posInfo == b.posInfo;
}

// Entries 1..count; entry 0 is never filled. AddMove stops at MAX_MOVES so
// that set-ups with dozens of queens cannot overrun the list.
constexpr int MAX_MOVES = 399;

struct MoveList {
  Move moves[MAX_MOVES + 1];
  int32_t score[MAX_MOVES + 1];  // ordering key, lowest searched first
  int32_t count;
};

// What MakeMove saves so that TakeBack restores the position exactly.
enum MoveKind : int32_t {
  KIND_QUIET = 0,
  KIND_CAPTURE = 1,
  KIND_PROMOTION = 2,
  KIND_PROMOTION_CAPTURE = 22,
  KIND_W_CASTLE_SHORT = 3,
  KIND_W_CASTLE_LONG = 4,
  KIND_B_CASTLE_SHORT = 5,
  KIND_B_CASTLE_LONG = 6,
};

struct UndoRecord {
  int32_t kind;
  u32 hash_lock;
  u32 hash_index;
  u32 pawn_hash;
  int32_t from;
  int32_t to;
  int32_t ep_possible;
  int32_t ep_square;
  int32_t promoted;
  int32_t captured;
  int32_t ep_capture;
  int32_t wRokirB;
  int32_t wRokirK;
  int32_t bRokirB;
  int32_t bRokirK;
  int32_t was_capture;
};
static_assert(sizeof(UndoRecord) == 16 * 4, "sixteen 32-bit values");
