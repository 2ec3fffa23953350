#include "board/keys.h"

#include "board/squares.h"


namespace {

// splitmix64: fixed, well mixed, and the same in every run.
u32 NextKey(u64& state) {
  u64 z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<u32>((z ^ (z >> 31)) >> 16);
}

template <int Rows>
u32 XorMen(const Table& t, const u32 (&keys)[Rows][120], const u64* const boards[], const int* rows, int n) {
  u32 key = 0;
  for (int k = 0; k < n; ++k) {
    u64 b = *boards[k];
    while (b) {
      int i = BitScanForward(b);
      b &= b - 1;
      key ^= keys[rows[k]][bit_to_square[i]];
    }
  }
  (void)t;
  return key;
}

u32 ComputeFull(const Table& t, const u32 (&keys)[12][120]) {
  const u64* const boards[10] = {&t.WQuins, &t.WRook, &t.WKnight, &t.WBishop, &t.WPawns,
                                 &t.BQuins, &t.BRook, &t.BKnight, &t.BBishop, &t.BPawns};
  static const int rows[10] = {KEY_WQ, KEY_WR, KEY_WN, KEY_WB, KEY_WP, KEY_BQ, KEY_BR, KEY_BN, KEY_BB, KEY_BP};
  return XorMen(t, keys, boards, rows, 10) ^ keys[KEY_WK][t.xywK] ^ keys[KEY_BK][t.xybK];
}

}  // namespace

u32 ComputeHashLock(const Table& t) { return ComputeFull(t, lock_keys); }
u32 ComputeHashIndex(const Table& t) { return ComputeFull(t, index_keys); }

u32 ComputePawnHash(const Table& t) {
  const u64* const boards[2] = {&t.WPawns, &t.BPawns};
  static const int rows[2] = {0, 1};
  return XorMen(t, pawn_keys, boards, rows, 2);
}

void InitKeys() {
  // All 3120 values distinct and non-zero: redraw on a clash.
  u64 state = 0x5EED0F0E11A11ull;
  static u32 seen[3120];
  int n = 0;
  auto draw = [&]() {
    for (;;) {
      u32 v = NextKey(state);
      bool clash = v == 0;
      for (int i = 0; i < n && !clash; ++i) clash = seen[i] == v;
      if (!clash) return seen[n++] = v;
    }
  };
  for (auto& row : lock_keys)
    for (u32& v : row) v = draw();
  for (auto& row : index_keys)
    for (u32& v : row) v = draw();
  for (auto& row : pawn_keys)
    for (u32& v : row) v = draw();
}
