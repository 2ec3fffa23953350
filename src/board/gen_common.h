// Pieces shared by the three generators.
#pragma once
#include "board/attacks.h"
#include "board/movegen.h"
#include "board/squares.h"

namespace gen {

// The slider directions of slider_rays in the order their moves are
// generated: the rook's steps +1, -1, +10, -10, the bishop's +9, -9, +11, -11.
inline constexpr int kRookDirections[4] = {0, 1, 2, 3};
inline constexpr int kBishopDirections[4] = {4, 5, 6, 7};

// The moves of the slider on bit from along direction d, in the order of
// their distance: with Quiet the empty squares, then the first man when he
// is an enemy; each only when in keep.
template <bool Quiet>
inline void AddRay(int from, int d, u64 occupied, u64 enemy, u64 keep) {
  if (!Quiet) {
    const u64 blockers = slider_rays[d][from] & occupied;
    if (blockers == 0) return;
    const int first = FirstOnRay(d, blockers);
    if (enemy & keep & bit_mask[first]) AddMove(bit_to_square[first]);
    return;
  }
  u64 targets = RayAttacks(d, from, occupied) & (~occupied | enemy) & keep;
  if ((d & 1) == 0) {
    for (; targets; targets &= targets - 1) AddMove(bit_to_square[BitScanForward(targets)]);
  } else {
    for (; targets; targets ^= bit_mask[BitScanReverse(targets)]) AddMove(bit_to_square[BitScanReverse(targets)]);
  }
}

// A slider's moves along its directions, from the square in gen_from.
template <bool Quiet>
inline void AddSlider(const int (&directions)[4], u64 occupied, u64 enemy, u64 keep) {
  const int from = square_bit[gen_from];
  for (int d : directions) AddRay<Quiet>(from, d, occupied, enemy, keep);
}

inline void Add(int32_t from, int32_t to, int32_t info) {
  MoveList& l = *move_list;
  if (l.count < MAX_MOVES) {
    ++l.count;
    l.moves[l.count] = Move{from, to, info};
  }
}

inline void AddPromotions(int32_t from, int32_t to, bool white) {
  if (white) {
    Add(from, to, W_QUEEN);
    Add(from, to, W_ROOK);
    Add(from, to, W_BISHOP);
    Add(from, to, W_KNIGHT);
  } else {
    Add(from, to, B_QUEEN);
    Add(from, to, B_ROOK);
    Add(from, to, B_BISHOP);
    Add(from, to, B_KNIGHT);
  }
}

inline u64 OwnMen(const Table& t, bool white) {
  return white ? t.WKnight | t.WBishop | t.WRook | t.WQuins | t.WPawns | square_mask[t.xywK]
               : t.BKnight | t.BBishop | t.BRook | t.BQuins | t.BPawns | square_mask[t.xybK];
}

// Every target of a bitboard, ascending.
inline void AddTargets(int32_t from, u64 targets) {
  gen_from = from;
  for (; targets; targets &= targets - 1) AddMove(bit_to_square[BitScanForward(targets)]);
}

// The king's square, or 0 when no king of that colour stands there (a
// set-up without one): a missing king makes no moves.
inline int32_t KingFrom(const Table& t, bool white) {
  const int32_t k = white ? t.xywK : t.xybK;
  return t.Array[k] == (white ? W_KING : B_KING) ? k : 0;
}

template <typename F>
inline void ForEach(u64 b, F f) {
  for (; b; b &= b - 1) f(bit_to_square[BitScanForward(b)]);
}

// A pawn's steps and ranks, White's toward lower cells. Of its two captures
// the one toward the higher file (White) or the lower file (Black) comes
// first.
template <bool White>
struct PawnSteps {
  static constexpr int32_t kForward = White ? -10 : 10;
  static constexpr int32_t kCaptureFirst = White ? -9 : 9;
  static constexpr int32_t kCaptureSecond = White ? -11 : 11;
  static constexpr int32_t kEnemyPawn = White ? B_PAWN : W_PAWN;
  static bool Enemy(int32_t code) { return White ? b_figure(code) : w_figure(code); }
  static constexpr bool OnStartRank(int32_t s) { return White ? s >= 81 : s < 39; }
  static constexpr bool BeforePromotion(int32_t s) { return White ? s < 39 : s >= 81; }
  static constexpr bool OnEnPassantRank(int32_t s) { return White ? s >= 51 && s <= 58 : s >= 61 && s <= 68; }
};

// The target of the pawn on s capturing en passant, or 0: only right after
// the other side's double step, with that pawn still standing beside s.
template <bool White>
inline int32_t EnPassantTarget(const Table& t, int32_t s) {
  using P = PawnSteps<White>;
  if (t.ep_possible != 1 || !P::OnEnPassantRank(s) || (t.ep_square - s != 1 && s - t.ep_square != 1)) return 0;
  return t.Array[t.ep_square] == P::kEnemyPawn ? t.ep_square + P::kForward : 0;
}

}  // namespace gen
