// Pawn hash: the pawn-structure score and per-file pawn facts of one pawn
// placement, found by the pawn key and rebuilt in place on a miss. Border
// file indices 0 and 9 never hold a pawn, so neighbour files need no bound.
#pragma once
#include "board/table.h"

struct PawnHashEntry {
  u32 key;
  int32_t white_on_file[10];
  int32_t black_on_file[10];
  int32_t score;               // positive for White
  int32_t white_rearmost[10];  // largest rank index, -1 on a file without
  int32_t black_rearmost[10];  // smallest rank index, 8 on a file without

  // One colour's fields, for code written once for both.
  template <bool White>
  int32_t* OnFile() { return White ? white_on_file : black_on_file; }
  template <bool White>
  const int32_t* OnFile() const { return White ? white_on_file : black_on_file; }
  template <bool White>
  int32_t* Rearmost() { return White ? white_rearmost : black_rearmost; }
  template <bool White>
  const int32_t* Rearmost() const { return White ? white_rearmost : black_rearmost; }
};
static_assert(sizeof(PawnHashEntry) == 42 * 4, "forty-two 32-bit values");

constexpr u32 PAWN_HASH_BYTES = 2u << 20;
constexpr u32 PAWN_HASH_ENTRIES = PAWN_HASH_BYTES / sizeof(PawnHashEntry);

enum : int32_t {
  DOUBLED_PAWN_PENALTY = 18,
  ISOLATED_PAWN_PENALTY = 20,
  BACKWARD_PAWN_PENALTY = 8,
  PASSED_PAWN_PER_RANK = 20,
};

// Beside each entry, in a table of its own slot for slot, the sums of the
// piece-square values of each colour's pawns, which depend on the pawns
// alone: rebuilt with the entry, so they always describe its placement.
struct PawnSquareSums {
  int32_t of_side[2];  // White's, Black's
};

// Zero-filled at start-up, then kept for the life of the process (all-zero
// entries describe the placement without pawns, whose sums are zero).
extern PawnHashEntry* pawn_hash_table;
extern PawnSquareSums* pawn_square_sums;

// Fills e from the pawns of t, keyed by t.pawn_hash.
void BuildPawnEntry(const Table& t, PawnHashEntry& e);
void BuildPawnSquareSums(const Table& t, PawnSquareSums& sums);

inline u32 PawnHashSlot(u32 key) { return key % PAWN_HASH_ENTRIES; }

// Starts fetching what the evaluation reads of a pawn key's slot: the entry
// up to its score, which may span two cache lines, and the slot's sums.
[[gnu::always_inline]] inline void PrefetchPawnSlot(u32 key) {
  const u32 slot = PawnHashSlot(key);
  const PawnHashEntry& e = pawn_hash_table[slot];
  __builtin_prefetch(&e.key);
  __builtin_prefetch(&e.score);
  __builtin_prefetch(&pawn_square_sums[slot]);
}

// The entry of t's pawn placement, rebuilt when its slot holds another key;
// sums receives that slot's pawn square sums.
inline const PawnHashEntry& ProbePawnHash(const Table& t, const PawnSquareSums** sums = nullptr) {
  const u32 slot = PawnHashSlot(t.pawn_hash);
  PawnHashEntry& e = pawn_hash_table[slot];
  if (e.key != t.pawn_hash) {
    BuildPawnEntry(t, e);
    BuildPawnSquareSums(t, pawn_square_sums[slot]);
  }
  if (sums) *sums = &pawn_square_sums[slot];
  return e;
}
