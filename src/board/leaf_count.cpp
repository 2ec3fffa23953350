// The legal moves of a side that is not in check, counted from the attack
// sets without generating or making them: perft's last ply. A man pinned to
// its king (the only one between the king and an enemy slider of its line)
// keeps the targets on that line; the king keeps the squares no enemy
// attacks; an en-passant capture, which can uncover the king along the rank,
// is made and tested. The counts equal those of the generators followed by
// the legality tests, for every position with the side's king on the board.
#include "board/leaf_count.h"

#include "board/attacks.h"
#include "board/gen_common.h"
#include "board/movegen.h"
#include "board/squares.h"

namespace {

constexpr u64 kRow(int r) { return 0xFFull << (8 * r); }  // row 0 is rank 8
constexpr int kPromotions = 4;

inline u64 StraightAttacks(int from, u64 occupied) {
  return RayAttacks(0, from, occupied) | RayAttacks(1, from, occupied) | RayAttacks(2, from, occupied) |
         RayAttacks(3, from, occupied);
}

inline u64 DiagonalAttacks(int from, u64 occupied) {
  return RayAttacks(4, from, occupied) | RayAttacks(5, from, occupied) | RayAttacks(6, from, occupied) |
         RayAttacks(7, from, occupied);
}

struct Sides {
  u64 own, enemy, occupied;
};

// A pawn's targets from its bit, White's toward lower bits: single and
// double steps (the latter from the two back ranks, as the generators
// allow), captures; promotions count four.
template <bool White>
uint32_t PawnCount(u64 pawns, const Sides& s, u64 allowed) {
  const u64 empty = ~s.occupied;
  constexpr int shift = White ? -8 : 8;
  auto step = [](u64 b, int by) { return by < 0 ? b >> -by : b << by; };
  // Rows by the side's own direction: the row before promotion, the last row.
  constexpr int before_last = White ? 1 : 6;
  constexpr int last = White ? 0 : 7;
  constexpr u64 back_rows = White ? kRow(6) | kRow(7) : kRow(0) | kRow(1);
  const u64 promoting = pawns & kRow(before_last);
  const u64 normal = pawns & ~kRow(before_last) & ~kRow(last);
  // Toward the a-file and toward the h-file.
  auto captures = [&](u64 b) {
    const u64 to_a = step(b & ~FILE_A_BITS, White ? -9 : 7) & s.enemy;
    const u64 to_h = step(b & ~FILE_H_BITS, White ? -7 : 9) & s.enemy;
    return PopCount(to_a & allowed) + PopCount(to_h & allowed);
  };
  const u64 single = step(normal, shift) & empty;
  const u64 twice = step(step(normal & back_rows, shift) & empty, shift) & empty;
  uint32_t n = PopCount(single & allowed) + PopCount(twice & allowed) + captures(normal);
  if (promoting) {
    const u64 pushes = step(promoting, shift) & empty;
    n += kPromotions * (PopCount(pushes & allowed) + captures(promoting));
  }
  return n;
}

template <bool White>
uint32_t Count(Table& t) {
  const int32_t king = White ? t.xywK : t.xybK;
  const int kb = square_bit[king];
  Sides s;
  s.own = gen::OwnMen(t, White);
  s.enemy = MenOf(t, !White);
  s.occupied = s.own | s.enemy;

  // Pins: an own man alone between the king and an enemy slider of the line.
  u64 pinned = 0;
  u64 pin_line[64];
  const u64 enemy_straight = White ? t.BRook | t.BQuins : t.WRook | t.WQuins;
  const u64 enemy_diagonal = White ? t.BBishop | t.BQuins : t.WBishop | t.WQuins;
  for (u64 b = (enemy_straight & rook_lines[kb]) | (enemy_diagonal & bishop_lines[kb]); b; b &= b - 1) {
    const int p = BitScanForward(b);
    const u64 inside = between[kb][p] & s.occupied;
    if (inside != 0 && (inside & (inside - 1)) == 0 && (inside & s.own)) {
      pinned |= inside;
      pin_line[BitScanForward(inside)] = between[kb][p] | bit_mask[p];
    }
  }
  auto allowed = [&](int from) { return (pinned & bit_mask[from]) ? pin_line[from] : ~0ull; };

  uint32_t n = 0;
  for (u64 b = (White ? t.WKnight : t.BKnight) & ~pinned; b; b &= b - 1)
    n += PopCount(knight_attacks[bit_to_square[BitScanForward(b)]] & ~s.own);
  for (u64 b = White ? t.WBishop | t.WQuins : t.BBishop | t.BQuins; b; b &= b - 1) {
    const int from = BitScanForward(b);
    n += PopCount(DiagonalAttacks(from, s.occupied) & ~s.own & allowed(from));
  }
  for (u64 b = White ? t.WRook | t.WQuins : t.BRook | t.BQuins; b; b &= b - 1) {
    const int from = BitScanForward(b);
    n += PopCount(StraightAttacks(from, s.occupied) & ~s.own & allowed(from));
  }
  const u64 pawns = White ? t.WPawns : t.BPawns;
  n += PawnCount<White>(pawns & ~pinned, s, ~0ull);
  for (u64 b = pawns & pinned; b; b &= b - 1) n += PawnCount<White>(b & -b, s, pin_line[BitScanForward(b)]);

  // The king: every target that no enemy man attacks. No slider attacks the
  // king's own square, so none reaches a target through it.
  for (u64 b = king_attacks[king] & ~s.own; b; b &= b - 1)
    if (!IsSquareAttacked(t, bit_to_square[BitScanForward(b)], White ? 0 : 1)) ++n;
  n += PopCount(CastlingMoves(t, White));

  // En passant: made and tested.
  for (u64 b = pawns; b; b &= b - 1) {
    const int32_t from = bit_to_square[BitScanForward(b)];
    if (const int32_t to = gen::EnPassantTarget<White>(t, from)) {
      UndoRecord rec;
      t.MakeMove(from, to, 0, rec);
      if (!InCheck(t, White ? 0 : 1)) ++n;
      t.TakeBack(rec);
    }
  }
  return n;
}

}  // namespace

uint32_t CountLegalMovesOutOfCheck(Table& t) { return t.side == 0 ? Count<true>(t) : Count<false>(t); }
