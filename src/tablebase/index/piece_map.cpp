#include "tablebase/index/piece_map.h"

#include <array>

#include "board/pieces.h"

namespace {

// The map kind of each man entry, for one colour's map: TB_NONE for the
// other colour's men and for no man.
constexpr std::array<int32_t, MAN_ENTRIES> MapKinds(int32_t colour) {
  std::array<int32_t, MAN_ENTRIES> kinds{};
  for (int e = 0; e < MAN_ENTRIES; ++e) kinds[e] = man_facts[e].colour == colour ? man_facts[e].kind + 1 : TB_NONE;
  return kinds;
}
constexpr std::array<int32_t, MAN_ENTRIES> white_map_kind = MapKinds(0);
constexpr std::array<int32_t, MAN_ENTRIES> black_map_kind = MapKinds(1);
static_assert(TB_PAWN == MAN_PAWN + 1 && TB_KING == MAN_KING + 1, "a map's kind is the man's kind plus one");

// A board cell's man entry from its kind bits alone: for every code a board
// holds it is ManEntry's, and the narrower value lets the loop run faster.
constexpr int32_t KIND_BITS = 0xFFF;
inline int CellEntry(int32_t code) { return ManEntry(code & KIND_BITS); }
static_assert(ManEntry(W_PAWN & KIND_BITS) == ManEntry(W_PAWN) && ManEntry(B_KING & KIND_BITS) == ManEntry(B_KING) &&
                  ManEntry(EMPTY & KIND_BITS) == NO_MAN_ENTRY && ManEntry(0) == NO_MAN_ENTRY,
              "the kind bits decide the entry");

}  // namespace

void TbFillPieceMaps(const int32_t board[TB_MAP_CELLS], TbPieceMap& white, TbPieceMap& black) {
  // Without a branch per cell: most cells are empty, and a mispredicted
  // branch on each man would cost more than the lookups.
  for (int32_t cell = 0; cell < TB_MAP_CELLS; ++cell) {
    const int entry = CellEntry(board[cell]);
    white[cell] = white_map_kind[entry];
    black[cell] = black_map_kind[entry];
  }
}
