// The en-passant capture as the generator and the leaf count see it: the
// capturing pawn's target square, from the position's en-passant record
// (set only by the double step just made) and the cells beside the pawn.
#pragma once
#include "board/colour.h"

// The target of the pawn on s capturing en passant, or 0: only right after
// the other side's double step, with that pawn still standing beside s.
template <bool White>
inline int32_t EnPassantTarget(const Table& t, int32_t s) {
  using C = Colour<White>;
  if (t.ep_possible != 1 || !C::OnRank(s, 5) || (t.ep_square - s != 1 && s - t.ep_square != 1)) return 0;
  return t.Array[t.ep_square] == C::Other::PAWN ? t.ep_square + C::FORWARD : 0;
}
