// Piece maps: how a position reaches an index function. A map is one cell
// per mailbox cell (border cells included, always 0) holding the kind of a
// man of one side standing there: TB_NONE, or TB_PAWN .. TB_KING. The first
// map holds the men of the side that the class's name lists first, the
// second the other side's; each holds one king.
//
// The finders scan the cells in ascending order (rank 8 first, a-file
// first within a rank), clear the cell they report and return its 0..63
// square, so an index function consumes its maps and repeated calls for one
// kind give that kind's men one after another. A kind that is absent gives
// square 0 and leaves the map alone.
#pragma once
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "board/table.h"
#include "tablebase/index/board_tables.h"

// The most men a table holds, kings included, and besides the kings.
constexpr int32_t TB_MAX_MEN = 5;
constexpr int32_t TB_MAX_MEN_BESIDE_KINGS = TB_MAX_MEN - 2;

enum : int32_t { TB_NONE = 0, TB_PAWN = 1, TB_KNIGHT = 2, TB_BISHOP = 3, TB_ROOK = 4, TB_QUEEN = 5, TB_KING = 6 };

using TbPieceMap = int32_t[MAILBOX_CELLS];
static_assert(sizeof(TbPieceMap) == MAILBOX_CELLS * 4, "one 32-bit cell per mailbox cell");

// The only en-passant argument the engine passes: no en-passant square.
constexpr int32_t TB_NO_EP = 65;

// Index of a position in the table of one class and side to move; invert
// is 1 when the board's White plays the class's second side.
using TbIndexFn = uint32_t (*)(TbPieceMap& first_men, TbPieceMap& second_men, int32_t ep, int32_t invert);

// The two border rows at either end never hold a man, so a scan for a kind
// runs from the first cell of the board's rows to the last.
constexpr int32_t TB_FIRST_ROW_CELL = 20;
constexpr int32_t TB_END_ROW_CELL = 100;

inline int32_t TbFindFirst(TbPieceMap& map, int32_t kind) {
#if defined(__SSE2__)
  // Four cells at a time: the board's rows split into whole groups of four.
  static_assert((TB_END_ROW_CELL - TB_FIRST_ROW_CELL) % 4 == 0, "whole groups of four cells");
  const __m128i wanted = _mm_set1_epi32(kind);
  for (int32_t cell = TB_FIRST_ROW_CELL; cell < TB_END_ROW_CELL; cell += 4) {
    const __m128i cells = _mm_loadu_si128(reinterpret_cast<const __m128i*>(map + cell));
    const int hits = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(cells, wanted)));
    if (hits) {
      const int32_t found = cell + __builtin_ctz(static_cast<unsigned>(hits));
      map[found] = TB_NONE;
      return tb_mailbox_to_square[found];
    }
  }
#else
  for (int32_t cell = TB_FIRST_ROW_CELL; cell < TB_END_ROW_CELL; ++cell) {
    if (map[cell] == kind) {
      map[cell] = TB_NONE;
      return tb_mailbox_to_square[cell];
    }
  }
#endif
  return 0;
}
inline int32_t TbFindSecond(TbPieceMap& map, int32_t kind) { return TbFindFirst(map, kind); }
inline int32_t TbFindThird(TbPieceMap& map, int32_t kind) { return TbFindFirst(map, kind); }
inline int32_t TbFindOne(TbPieceMap& map, int32_t kind) { return TbFindFirst(map, kind); }
inline int32_t TbFindKing(TbPieceMap& map) { return TbFindFirst(map, TB_KING); }

// Clears both maps and enters every man of a mailbox board in the map of
// its colour.
void TbFillPieceMaps(const int32_t board[MAILBOX_CELLS], TbPieceMap& white, TbPieceMap& black);
// The same from a Table's bitboards and king squares, for a Table whose
// kings both stand on their squares.
void TbFillPieceMaps(const Table& t, TbPieceMap& white, TbPieceMap& black);
