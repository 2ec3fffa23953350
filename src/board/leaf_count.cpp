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

constexpr u64 kFileA = 0x0101010101010101ull;
constexpr u64 kFileH = 0x8080808080808080ull;
constexpr u64 kRow(int r) { return 0xFFull << (8 * r); }  // row 0 is rank 8
constexpr int kPromotions = 4;

inline int Bit(u64 b) { return __builtin_ctzll(b); }
inline int HighBit(u64 b) { return 63 - __builtin_clzll(b); }

// The squares a slider reaches along one direction: up to and with the first man.
inline u64 RayAttacks(int d, int from, u64 occupied) {
  const u64 ray = slider_rays[d][from];
  const u64 blockers = ray & occupied;
  if (blockers == 0) return ray;
  const int first = (d & 1) == 0 ? Bit(blockers) : HighBit(blockers);
  return ray ^ slider_rays[d][first];
}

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
    const u64 to_a = step(b & ~kFileA, White ? -9 : 7) & s.enemy;
    const u64 to_h = step(b & ~kFileH, White ? -7 : 9) & s.enemy;
    return __builtin_popcountll(to_a & allowed) + __builtin_popcountll(to_h & allowed);
  };
  const u64 single = step(normal, shift) & empty;
  const u64 twice = step(step(normal & back_rows, shift) & empty, shift) & empty;
  uint32_t n = __builtin_popcountll(single & allowed) + __builtin_popcountll(twice & allowed) + captures(normal);
  if (promoting) {
    const u64 pushes = step(promoting, shift) & empty;
    n += kPromotions * (__builtin_popcountll(pushes & allowed) + captures(promoting));
  }
  return n;
}

template <bool White>
uint32_t Count(Table& t) {
  const int32_t king = White ? t.xywK : t.xybK;
  const int kb = square_bit[king];
  const u64 enemy_king = HasKing(t, White ? 1 : 0) ? square_mask[White ? t.xybK : t.xywK] : 0;
  Sides s;
  s.own = gen::OwnMen(t, White);
  s.enemy = (White ? t.BKnight | t.BBishop | t.BRook | t.BQuins | t.BPawns
                   : t.WKnight | t.WBishop | t.WRook | t.WQuins | t.WPawns) |
            enemy_king;
  s.occupied = s.own | s.enemy;

  // Pins: an own man alone between the king and an enemy slider of the line.
  u64 pinned = 0;
  u64 pin_line[64];
  const u64 enemy_straight = White ? t.BRook | t.BQuins : t.WRook | t.WQuins;
  const u64 enemy_diagonal = White ? t.BBishop | t.BQuins : t.WBishop | t.WQuins;
  for (u64 b = (enemy_straight & rook_lines[kb]) | (enemy_diagonal & bishop_lines[kb]); b; b &= b - 1) {
    const int p = Bit(b);
    const u64 inside = between[kb][p] & s.occupied;
    if (inside != 0 && (inside & (inside - 1)) == 0 && (inside & s.own)) {
      pinned |= inside;
      pin_line[Bit(inside)] = between[kb][p] | bit_mask[p];
    }
  }
  auto allowed = [&](int from) { return (pinned & bit_mask[from]) ? pin_line[from] : ~0ull; };

  uint32_t n = 0;
  for (u64 b = (White ? t.WKnight : t.BKnight) & ~pinned; b; b &= b - 1)
    n += __builtin_popcountll(knight_attacks[bit_to_square[Bit(b)]] & ~s.own);
  for (u64 b = White ? t.WBishop | t.WQuins : t.BBishop | t.BQuins; b; b &= b - 1) {
    const int from = Bit(b);
    n += __builtin_popcountll(DiagonalAttacks(from, s.occupied) & ~s.own & allowed(from));
  }
  for (u64 b = White ? t.WRook | t.WQuins : t.BRook | t.BQuins; b; b &= b - 1) {
    const int from = Bit(b);
    n += __builtin_popcountll(StraightAttacks(from, s.occupied) & ~s.own & allowed(from));
  }
  const u64 pawns = White ? t.WPawns : t.BPawns;
  n += PawnCount<White>(pawns & ~pinned, s, ~0ull);
  for (u64 b = pawns & pinned; b; b &= b - 1) n += PawnCount<White>(b & -b, s, pin_line[Bit(b)]);

  // The king: every target that no enemy man attacks. No slider attacks the
  // king's own square, so none reaches a target through it.
  for (u64 b = king_attacks[king] & ~s.own; b; b &= b - 1)
    if (!IsSquareAttacked(t, bit_to_square[Bit(b)], White ? 0 : 1)) ++n;
  n += __builtin_popcountll(CastlingMoves(t, White));

  // En passant: made and tested.
  for (u64 b = pawns; b; b &= b - 1) {
    const int32_t from = bit_to_square[Bit(b)];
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
