// Position keys: each is the xor of one fixed value per man and square.
// Keys leave out whose turn it is, castling rights and en-passant chances.
// Key rows: white P N B R Q K, then black P N B R Q K, as the entries of
// a man's facts (board/pieces.h).
#pragma once
#include "board/table.h"

enum KeyRow : int { KEY_WP, KEY_WN, KEY_WB, KEY_WR, KEY_WQ, KEY_WK, KEY_BP, KEY_BN, KEY_BB, KEY_BR, KEY_BQ, KEY_BK };

extern u32 lock_keys[12][120];
extern u32 index_keys[12][120];
extern u32 pawn_keys[2][120];

// Start-up: fills the key tables, the same in every run, before any key is
// computed; they are only read afterwards.
void InitKeys();

u32 ComputeHashLock(const Table& t);
u32 ComputeHashIndex(const Table& t);
u32 ComputePawnHash(const Table& t);
