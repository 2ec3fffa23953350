#include "tablebase/index/piece_map.h"

#include <array>
#include <cstring>

#include "board/pieces.h"
#include "board/squares.h"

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

}  // namespace

void TbFillPieceMaps(const int32_t board[MAILBOX_CELLS], TbPieceMap& white, TbPieceMap& black) {
  // Without a branch per cell: most cells are empty, and a mispredicted
  // branch on each man would cost more than the lookups.
  for (int32_t cell = 0; cell < MAILBOX_CELLS; ++cell) {
    const int entry = ManEntry(board[cell]);
    white[cell] = white_map_kind[entry];
    black[cell] = black_map_kind[entry];
  }
}

void TbFillPieceMaps(const Table& t, TbPieceMap& white, TbPieceMap& black) {
  std::memset(white, 0, sizeof white);
  std::memset(black, 0, sizeof black);
  for (const ManFacts& m : man_facts) {
    if (m.board == nullptr) continue;
    TbPieceMap& map = m.colour == 0 ? white : black;
    for (u64 b = t.*m.board; b != 0; b &= b - 1) map[bit_to_square[BitScanForward(b)]] = m.kind + 1;
  }
  white[t.xywK] = TB_KING;
  black[t.xybK] = TB_KING;
}
