#include "eval/pawn_hash.h"

#include <cstdlib>

#include "base/output.h"
#include "board/squares.h"
#include "eval/eval.h"

void AllocPawnHash() {
  if (pawn_hash_table) return;
  pawn_hash_table = static_cast<PawnHashEntry*>(std::calloc(PAWN_HASH_ENTRIES, sizeof(PawnHashEntry)));
  pawn_square_sums = static_cast<PawnSquareSums*>(std::calloc(PAWN_HASH_ENTRIES, sizeof(PawnSquareSums)));
  if (!pawn_hash_table || !pawn_square_sums) {
    // Every evaluation needs the table; there is no way to play without it.
    Print("*** cannot allocate the pawn hash");
    PrintLine();
    std::exit(1);
  }
}

void BuildPawnEntry(const Table& t, PawnHashEntry& e) {
  for (int f = 0; f < 10; ++f) {
    e.white_on_file[f] = 0;
    e.black_on_file[f] = 0;
    e.white_rearmost[f] = -1;
    e.black_rearmost[f] = 8;
  }
  e.score = 0;

  for (u64 b = t.WPawns; b; b &= b - 1) {
    const int32_t s = bit_to_square[BitScanForward(b)];
    const int32_t f = square_file[s], r = square_rank[s];
    ++e.white_on_file[f];
    if (r > e.white_rearmost[f]) e.white_rearmost[f] = r;
  }
  for (u64 b = t.BPawns; b; b &= b - 1) {
    const int32_t s = bit_to_square[BitScanForward(b)];
    const int32_t f = square_file[s], r = square_rank[s];
    ++e.black_on_file[f];
    if (r < e.black_rearmost[f]) e.black_rearmost[f] = r;
  }

  for (u64 b = t.WPawns; b; b &= b - 1) {
    const int32_t s = bit_to_square[BitScanForward(b)];
    const int32_t f = square_file[s], r = square_rank[s];
    if (e.white_on_file[f] > 1) e.score -= DOUBLED_PAWN_PENALTY;
    if (e.white_on_file[f - 1] == 0 && e.white_on_file[f + 1] == 0)
      e.score -= ISOLATED_PAWN_PENALTY;
    else if (e.white_rearmost[f - 1] < r && e.white_rearmost[f + 1] < r)
      e.score -= BACKWARD_PAWN_PENALTY;
    if (e.black_rearmost[f - 1] >= r && e.black_rearmost[f] >= r && e.black_rearmost[f + 1] >= r)
      e.score += (7 - r) * PASSED_PAWN_PER_RANK;
  }
  for (u64 b = t.BPawns; b; b &= b - 1) {
    const int32_t s = bit_to_square[BitScanForward(b)];
    const int32_t f = square_file[s], r = square_rank[s];
    if (e.black_on_file[f] > 1) e.score += DOUBLED_PAWN_PENALTY;
    if (e.black_on_file[f - 1] == 0 && e.black_on_file[f + 1] == 0)
      e.score += ISOLATED_PAWN_PENALTY;
    else if (e.black_rearmost[f - 1] > r && e.black_rearmost[f + 1] > r)
      e.score += BACKWARD_PAWN_PENALTY;
    if (e.white_rearmost[f - 1] <= r && e.white_rearmost[f] <= r && e.white_rearmost[f + 1] <= r)
      e.score -= r * PASSED_PAWN_PER_RANK;
  }

  e.key = t.pawn_hash;
}

void BuildPawnSquareSums(const Table& t, PawnSquareSums& sums) {
  sums.white = sums.black = 0;
  for (u64 b = t.WPawns; b; b &= b - 1) sums.white += pst_by_bit[PstRow(0, PST_PAWN)][BitScanForward(b)];
  for (u64 b = t.BPawns; b; b &= b - 1) sums.black += pst_by_bit[PstRow(1, PST_PAWN)][BitScanForward(b)];
}
