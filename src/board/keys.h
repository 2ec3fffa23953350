// Position keys: each is the xor of one fixed value per man and square.
// Keys leave out whose turn it is, castling rights and en-passant chances.
// Key rows: white P N B R Q K, then black P N B R Q K, as the entries of
// a man's facts (board/pieces.h).
#pragma once
#include "board/pieces.h"
#include "board/table.h"

enum KeyRow : int { KEY_WP, KEY_WN, KEY_WB, KEY_WR, KEY_WQ, KEY_WK, KEY_BP, KEY_BN, KEY_BB, KEY_BR, KEY_BQ, KEY_BK };

extern u32 lock_keys[12][MAILBOX_CELLS];
extern u32 index_keys[12][MAILBOX_CELLS];
extern u32 pawn_keys[2][MAILBOX_CELLS];

// Start-up: fills the key tables, the same in every run, before any key is
// computed; they are only read afterwards.
void InitKeys();

u32 ComputeHashLock(const Table& t);
u32 ComputeHashIndex(const Table& t);
u32 ComputePawnHash(const Table& t);

// The index and pawn keys the position would have after move m, without
// making it: those MakeMove gives for plain moves, captures and promotions.
// The rook of a castling and the pawn taken en passant are left out, so
// for those two the keys are off; they serve only to fetch a slot early.
struct PreviewedKeys {
  u32 index;
  u32 pawn;
};
inline PreviewedKeys PreviewKeys(const Table& t, const Move& m) {
  const int32_t code = t.Array[m.posFrom], victim = t.Array[m.posTo];
  const int row = ManEntry(code);
  const int row_after = m.posInfo ? ManEntry(m.posInfo) : row;
  u32 index = t.hash_index ^ index_keys[row][m.posFrom] ^ index_keys[row_after][m.posTo];
  u32 pawn = t.pawn_hash;
  if (IsPawn(code)) {
    const int colour = code == B_PAWN;
    pawn ^= pawn_keys[colour][m.posFrom];
    if (!m.posInfo) pawn ^= pawn_keys[colour][m.posTo];
  }
  if (victim != EMPTY) {
    index ^= index_keys[ManEntry(victim)][m.posTo];
    if (IsPawn(victim)) pawn ^= pawn_keys[victim == B_PAWN][m.posTo];
  }
  return {index, pawn};
}
