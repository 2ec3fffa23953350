/*
 * Draws the key tables from a fixed seed and builds a position's full keys by xoring one table
 * entry per man and square. Lock and index keys cover every man, including both kings. The pawn
 * key covers only pawns, with a separate row per colour. InitKeys must fill the tables before any
 * Compute function reads them.
 */
#include "board/keys.h"

#include "board/colour.h"
#include "board/squares.h"

namespace {

// splitmix64: fixed, well mixed, and the same in every run.
u32 NextKey(u64& state) {
  u64 z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  // Keeps bits 16 to 47 of the mixed 64-bit value as the 32-bit key.
  return static_cast<u32>((z ^ (z >> 31)) >> 16);
}

u32 XorMen(u64 men, const u32 (&row)[MAILBOX_CELLS]) {
  u32 key = 0;
  for (; men; men &= men - 1) key ^= row[bit_to_square[BitScanForward(men)]];
  return key;
}

// One colour's men, its king at whatever square the position names.
template <bool White>
u32 XorColour(const Table& t, const u32 (&keys)[12][MAILBOX_CELLS]) {
  using C = Colour<White>;
  return XorMen(C::Queens(t), keys[C::KeyRow(C::QUEEN)]) ^ XorMen(C::Rooks(t), keys[C::KeyRow(C::ROOK)]) ^
         XorMen(C::Knights(t), keys[C::KeyRow(C::KNIGHT)]) ^ XorMen(C::Bishops(t), keys[C::KeyRow(C::BISHOP)]) ^
         XorMen(C::Pawns(t), keys[C::KeyRow(C::PAWN)]) ^ keys[C::KeyRow(C::KING)][C::King(t)];
}

u32 ComputeFull(const Table& t, const u32 (&keys)[12][MAILBOX_CELLS]) {
  return XorColour<true>(t, keys) ^ XorColour<false>(t, keys);
}

template <bool White>
u32 XorPawns(const Table& t) {
  using C = Colour<White>;
  return XorMen(C::Pawns(t), pawn_keys[C::SIDE]);
}

}  // namespace

u32 ComputeHashLock(const Table& t) { return ComputeFull(t, lock_keys); }
u32 ComputeHashIndex(const Table& t) { return ComputeFull(t, index_keys); }
u32 ComputePawnHash(const Table& t) { return XorPawns<true>(t) ^ XorPawns<false>(t); }

void InitKeys() {
  // All 3120 values distinct and non-zero: redraw on a clash.
  u64 state = 0x5EED0F0E11A11ull;
  // Static, so the record of drawn values stays off the stack. n counts how many values it holds.
  static u32 seen[3120];
  int n = 0;
  auto draw = [&]() {
    for (;;) {
      u32 v = NextKey(state);
      bool clash = v == 0;
      // Each new value is compared with every earlier one, and zero is refused as well, so no key
      // leaves a sum unchanged.
      for (int i = 0; i < n && !clash; ++i) clash = seen[i] == v;
      if (!clash) return seen[n++] = v;
    }
  };
  // The draw order is fixed (lock, then index, then pawn rows), so reordering these loops changes
  // every key.
  for (auto& row : lock_keys)
    for (u32& v : row) v = draw();
  for (auto& row : index_keys)
    for (u32& v : row) v = draw();
  for (auto& row : pawn_keys)
    for (u32& v : row) v = draw();
}
