// The legal moves of a side that is not in check, counted from the attack
// sets without generating or making them: perft's last ply. A man pinned to
// its king (the only one between the king and an enemy slider of its line)
// keeps the targets on that line; the king keeps the squares no enemy
// attacks; an en-passant capture, which can uncover the king along the rank,
// is made and tested. The counts equal those of the generators followed by
// the legality tests, for every position with the side's king on the board.
#include "board/leaf_count.h"

#include "board/attacks.h"
#include "board/colour.h"
#include "board/en_passant.h"
#include "board/movegen.h"
#include "board/squares.h"

namespace {

constexpr int PROMOTIONS = 4;

inline u64 StraightAttacks(int from, u64 occupied) {
  return RayAttacks(0, from, occupied) | RayAttacks(1, from, occupied) | RayAttacks(2, from, occupied) |
         RayAttacks(3, from, occupied);
}

inline u64 DiagonalAttacks(int from, u64 occupied) {
  return RayAttacks(4, from, occupied) | RayAttacks(5, from, occupied) | RayAttacks(6, from, occupied) |
         RayAttacks(7, from, occupied);
}

struct Occupancy {
  u64 own, enemy, occupied;
};

// A pawn's targets from its bit: single and double steps (the latter from
// the two back ranks, as the generators allow), captures; promotions count
// four.
template <bool White>
uint32_t PawnCount(u64 pawns, const Occupancy& s, u64 allowed) {
  using C = Colour<White>;
  const u64 empty = ~s.occupied;
  const u64 promoting = pawns & C::RankBits(7);
  const u64 normal = pawns & ~C::RankBits(7) & ~C::RankBits(8);
  auto captures = [&](u64 b) {
    const u64 to_a = C::Ahead(b & ~FILE_A_BITS, C::BIT_TOWARD_A) & s.enemy;
    const u64 to_h = C::Ahead(b & ~FILE_H_BITS, C::BIT_TOWARD_H) & s.enemy;
    return PopCount(to_a & allowed) + PopCount(to_h & allowed);
  };
  const u64 single = C::Ahead(normal, C::BIT_FORWARD) & empty;
  const u64 back_rows = C::RankBits(1) | C::RankBits(2);
  const u64 twice = C::Ahead(C::Ahead(normal & back_rows, C::BIT_FORWARD) & empty, C::BIT_FORWARD) & empty;
  uint32_t n = PopCount(single & allowed) + PopCount(twice & allowed) + captures(normal);
  if (promoting) {
    const u64 pushes = C::Ahead(promoting, C::BIT_FORWARD) & empty;
    n += PROMOTIONS * (PopCount(pushes & allowed) + captures(promoting));
  }
  return n;
}

// Called only with the side's king on the board, where its men as the
// cells hold them are all its men and its king square.
template <bool White>
uint32_t Count(Table& t) {
  using C = Colour<White>;
  using E = typename C::Other;
  const int32_t king = C::King(t);
  const int kb = square_bit[king];
  Occupancy s;
  s.own = C::Pieces(t) | square_mask[king];
  s.enemy = E::Men(t);
  s.occupied = s.own | s.enemy;

  // Pins: an own man alone between the king and an enemy slider of the line.
  u64 pinned = 0;
  u64 pin_line[64];
  const u64 enemy_straight = E::Rooks(t) | E::Queens(t);
  const u64 enemy_diagonal = E::Bishops(t) | E::Queens(t);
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
  for (u64 b = C::Knights(t) & ~pinned; b; b &= b - 1)
    n += PopCount(knight_attacks[bit_to_square[BitScanForward(b)]] & ~s.own);
  for (u64 b = C::Bishops(t) | C::Queens(t); b; b &= b - 1) {
    const int from = BitScanForward(b);
    n += PopCount(DiagonalAttacks(from, s.occupied) & ~s.own & allowed(from));
  }
  for (u64 b = C::Rooks(t) | C::Queens(t); b; b &= b - 1) {
    const int from = BitScanForward(b);
    n += PopCount(StraightAttacks(from, s.occupied) & ~s.own & allowed(from));
  }
  const u64 pawns = C::Pawns(t);
  n += PawnCount<White>(pawns & ~pinned, s, ~0ull);
  for (u64 b = pawns & pinned; b; b &= b - 1) n += PawnCount<White>(b & -b, s, pin_line[BitScanForward(b)]);

  // The king: every target that no enemy man attacks. No slider attacks the
  // king's own square, so none reaches a target through it.
  for (u64 b = king_attacks[king] & ~s.own; b; b &= b - 1)
    if (!IsSquareAttacked(t, bit_to_square[BitScanForward(b)], C::SIDE)) ++n;
  n += PopCount(CastlingMoves(t, White));

  // En passant: made and tested.
  if (t.ep_possible != 1) return n;
  for (u64 b = pawns & C::RankBits(5); b; b &= b - 1) {
    const int32_t from = bit_to_square[BitScanForward(b)];
    if (const int32_t to = EnPassantTarget<White>(t, from)) {
      UndoRecord rec;
      t.MakeMove(from, to, 0, rec);
      if (!InCheck(t, C::SIDE)) ++n;
      t.TakeBack(rec);
    }
  }
  return n;
}

}  // namespace

uint32_t CountLegalMovesOutOfCheck(Table& t) { return t.side == 0 ? Count<true>(t) : Count<false>(t); }
