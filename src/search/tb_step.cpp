#include "search/tb_step.h"

#include "board/attacks.h"
#include "board/squares.h"
#include "tablebase/cache.h"
#include "tablebase/index/piece_map.h"
#include "tablebase/material.h"

namespace {

// Pawns on the first or the last rank: no table numbers them.
constexpr u64 EDGE_RANKS = 0xFF000000000000FFull;

}  // namespace

bool TablebaseValue(const Table& t, int32_t& value) {
  TbCountMaterial(t);
  tb_class = TbFindClass(tb_counters);
  if (tb_class == 0) return false;
  // A set-up no table numbers (no king, two kings of a colour, a pawn on an
  // edge rank) never reaches an index function: it is searched.
  int32_t men = 0;
  for (int32_t c : tb_counters) men += c;
  if (!HasKing(t, 0) || !HasKing(t, 1) || men + 2 != t.Kol_figur || ((t.WPawns | t.BPawns) & EDGE_RANKS)) return false;

  const bool inverted = tb_class < 0;
  const int32_t cls = inverted ? -tb_class : tb_class;
  const int32_t side = inverted ? t.side ^ 1 : t.side;
  const TbDescriptor& d = tb_descriptors[cls];
  if (d.path[side] == nullptr) return false;

  TbPieceMap white, black;
  TbFillPieceMaps(t, white, black);
  const uint32_t index =
      inverted ? d.index_fn[side](black, white, TB_NO_EP, 1) : d.index_fn[side](white, black, TB_NO_EP, 0);
  const int32_t score = TbProbe(cls, side, static_cast<int32_t>(index));
  // No value (an entry that cannot be read, or no cache) is no score: the
  // node is searched.
  if (score == TB_NO_VALUE) return false;
  value = score;
  return true;
}
