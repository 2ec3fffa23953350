// Facts of the men, looked up by a man's code in one table: colour, kind,
// letter and bitboard. A code's entry is the position of its lowest kind
// bit, so the entries run white pawn to king, then black pawn to king (the
// order of the key rows), with NO_MAN_ENTRY last for an empty or border cell.
#pragma once
#include "board/table.h"

enum ManKind : int32_t { MAN_PAWN, MAN_KNIGHT, MAN_BISHOP, MAN_ROOK, MAN_QUEEN, MAN_KING, MAN_NONE };

struct ManFacts {
  int32_t code;
  int32_t colour;  // 0 white, 1 black, -1 for no man
  int32_t kind;
  char letter;       // upper case for White, lower for Black, '.' for none
  u64 Table::*board; // null for kings and for no man
};

constexpr int MAN_ENTRIES = 13;
constexpr int NO_MAN_ENTRY = 12;

inline constexpr ManFacts man_facts[MAN_ENTRIES] = {
    {W_PAWN, 0, MAN_PAWN, 'P', &Table::WPawns},     {W_KNIGHT, 0, MAN_KNIGHT, 'N', &Table::WKnight},
    {W_BISHOP, 0, MAN_BISHOP, 'B', &Table::WBishop}, {W_ROOK, 0, MAN_ROOK, 'R', &Table::WRook},
    {W_QUEEN, 0, MAN_QUEEN, 'Q', &Table::WQuins},    {W_KING, 0, MAN_KING, 'K', nullptr},
    {B_PAWN, 1, MAN_PAWN, 'p', &Table::BPawns},     {B_KNIGHT, 1, MAN_KNIGHT, 'n', &Table::BKnight},
    {B_BISHOP, 1, MAN_BISHOP, 'b', &Table::BBishop}, {B_ROOK, 1, MAN_ROOK, 'r', &Table::BRook},
    {B_QUEEN, 1, MAN_QUEEN, 'q', &Table::BQuins},    {B_KING, 1, MAN_KING, 'k', nullptr},
    {EMPTY, -1, MAN_NONE, '.', nullptr},
};

// Any value maps to an entry: one without a kind bit to the empty one.
inline constexpr int ManEntry(int32_t code) { return __builtin_ctz(static_cast<uint32_t>(code) | 0x1000u); }
inline constexpr const ManFacts& FactsOf(int32_t code) { return man_facts[ManEntry(code)]; }

// A pawn of either colour: the one man the pawn keys and the fifty-move
// count follow.
inline constexpr bool IsPawn(int32_t code) { return code == W_PAWN || code == B_PAWN; }

// The code of a kind and colour.
inline constexpr int32_t ManCode(int32_t kind, int32_t colour) { return man_facts[kind + 6 * (colour != 0)].code; }

// The kind of a letter of either case (p, n, b, r, q, k), or MAN_NONE.
inline constexpr int32_t KindOfLetter(char c) {
  if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (int k = MAN_PAWN; k <= MAN_KING; ++k)
    if (man_facts[k + 6].letter == c) return k;
  return MAN_NONE;
}

// The bitboard of a man's code; null for kings, empty and border cells.
inline u64* BoardOf(Table& t, int32_t code) {
  u64 Table::*b = FactsOf(code).board;
  return b ? &(t.*b) : nullptr;
}
