// Square tables. The constant ones classify mailbox cells: the file (the
// a-file first), the rank counted down from rank 8 starting at 0, and a
// number for each of the two diagonals through the square. The diagonal
// numberings never share a value, so equal numbers always mean the same
// diagonal. The other tables are filled once at start-up by
// InitAttackTables and InitAlignedTables and only read afterwards.
#pragma once
#include <array>

#include "board/types.h"

namespace square_rules {
constexpr bool OnBoard(int s) { return s / 10 >= 2 && s / 10 <= 9 && s % 10 >= 1 && s % 10 <= 8; }
constexpr int32_t File(int s) { return s % 10; }
constexpr int32_t Rank(int s) { return s / 10 < 2 ? -1 : (s / 10 > 9 ? 8 : s / 10 - 2); }
constexpr int32_t DiagA1H8(int s) {
  return !OnBoard(s) ? 0 : (File(s) + Rank(s) >= 8 ? File(s) + Rank(s) - 7 : 16 - (File(s) + Rank(s)));
}
constexpr int32_t DiagA8H1(int s) {
  return !OnBoard(s) ? 0 : (File(s) - Rank(s) <= 1 ? 17 - File(s) + Rank(s) : 22 + File(s) - Rank(s));
}
constexpr int32_t BitToSquare(int i) { return 21 + 10 * (i / 8) + i % 8; }
constexpr int32_t SquareToBit(int s) { return OnBoard(s) ? 8 * (s / 10 - 2) + (s % 10 - 1) : -1; }
template <int N>
constexpr std::array<int32_t, N> Make(int32_t (*rule)(int)) {
  std::array<int32_t, N> t{};
  for (int s = 0; s < N; ++s) t[s] = rule(s);
  return t;
}
}  // namespace square_rules

inline constexpr auto square_file = square_rules::Make<MAILBOX_CELLS>(square_rules::File);
inline constexpr auto square_rank = square_rules::Make<MAILBOX_CELLS>(square_rules::Rank);
inline constexpr auto square_diag_a1h8 = square_rules::Make<MAILBOX_CELLS>(square_rules::DiagA1H8);
inline constexpr auto square_diag_a8h1 = square_rules::Make<MAILBOX_CELLS>(square_rules::DiagA8H1);
inline constexpr auto bit_to_square = square_rules::Make<64>(square_rules::BitToSquare);
// A board square's bit (a8 lowest, h1 highest), -1 for a border cell.
inline constexpr auto square_bit = square_rules::Make<MAILBOX_CELLS>(square_rules::SquareToBit);
extern const char* const square_names[MAILBOX_CELLS];
// The text starts with the square's name, as "e4".
inline bool NamesSquare(const char* text, int32_t square) {
  return text[0] == square_names[square][0] && text[1] == square_names[square][1];
}

extern u64 square_mask[MAILBOX_CELLS];
extern u64 bit_mask[64];
extern u64 knight_attacks[MAILBOX_CELLS];
extern u64 king_attacks[MAILBOX_CELLS];
extern u64 light_squares;
extern u64 dark_squares;
// 1 when two squares share a file, rank or diagonal or are a knight's jump
// apart; and the same for a square as the bitboard of the other squares.
extern int32_t aligned[MAILBOX_CELLS][MAILBOX_CELLS];
extern u64 aligned_bits[MAILBOX_CELLS];

// Attack sets of the sliders, by bit index: the squares that share a rank or
// file (rook_lines) or a diagonal (bishop_lines) with a square; the squares
// strictly between two squares of one line (0 when they share none); and the
// ray from a square through another to the board's edge (0 when they share
// no line).
extern u64 rook_lines[64];
extern u64 bishop_lines[64];
extern u64 between[64][64];
extern u64 ray_through[64][64];
// The ray from a square to the edge in each slider direction: the straight
// steps +1, -1, +10, -10, then the diagonal ones +9, -9, +11, -11. On the even
// directions the squares run toward higher bits, on the odd ones lower.
constexpr int SLIDER_DIRECTIONS = 8;
extern u64 slider_rays[SLIDER_DIRECTIONS][64];

void InitAttackTables();
void InitAlignedTables();

// The square that the two characters at text name ("e4"), or 0 when they
// name none; nothing past them is read, so they may stand inside a longer text.
inline int32_t SquareAtText(const char* text) {
  const char f = text[0];
  if (f < 'a' || f > 'h') return 0;
  const char r = text[1];
  if (r < '1' || r > '8') return 0;
  return 21 + 10 * ('8' - r) + (f - 'a');
}

// The square whose whole name the text is, else 0.
inline int32_t SquareFromName(const char* text) { return text[0] && text[1] && !text[2] ? SquareAtText(text) : 0; }

inline int32_t BitScanForward(u64 b) { return __builtin_ctzll(b); }
inline int32_t BitScanReverse(u64 b) { return 63 - __builtin_clzll(b); }
inline int32_t PopCount(u64 b) { return __builtin_popcountll(b); }

// The a-file and the h-file as bits: what a shift across a rank must clear.
constexpr u64 FILE_A_BITS = 0x0101010101010101ull;
constexpr u64 FILE_H_BITS = 0x8080808080808080ull;

// The first man along slider direction d among the men on its ray (not 0).
inline int FirstOnRay(int d, u64 men_on_ray) {
  return (d & 1) == 0 ? BitScanForward(men_on_ray) : BitScanReverse(men_on_ray);
}

// The squares a slider on bit from reaches along direction d: up to and
// with the first man.
inline u64 RayAttacks(int d, int from, u64 occupied) {
  const u64 ray = slider_rays[d][from];
  const u64 blockers = ray & occupied;
  return blockers == 0 ? ray : ray ^ slider_rays[d][FirstOnRay(d, blockers)];
}

inline bool IsBoardSquare(int32_t s) { return s >= 0 && s < MAILBOX_CELLS && square_rules::OnBoard(s); }
