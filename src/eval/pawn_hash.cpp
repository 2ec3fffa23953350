#include "eval/pawn_hash.h"

#include <cstdlib>
#include <cstring>

#include "base/output.h"
#include "base/platform_memory.h"
#include "board/colour.h"
#include "board/squares.h"
#include "eval/eval.h"

void AllocPawnHash() {
  if (pawn_hash_table) return;
  // Every evaluation probes it: on a huge page of its own where the kernel
  // gives one.
  if (void* block = platform::AllocateLarge(PAWN_HASH_BYTES)) {
    std::memset(block, 0, PAWN_HASH_BYTES);
    pawn_hash_table = static_cast<PawnHashEntry*>(block);
  } else {
    pawn_hash_table = static_cast<PawnHashEntry*>(std::calloc(PAWN_HASH_ENTRIES, sizeof(PawnHashEntry)));
  }
  pawn_square_sums = static_cast<PawnSquareSums*>(std::calloc(PAWN_HASH_ENTRIES, sizeof(PawnSquareSums)));
  if (!pawn_hash_table || !pawn_square_sums) {
    // Every evaluation needs the table; there is no way to play without it.
    PrintFormatted("*** cannot allocate the pawn hash\n");
    std::exit(1);
  }
}

namespace {

// A file's rearmost row before its first pawn: beyond the promotion rank,
// so that any pawn stands behind it.
template <bool White>
constexpr int32_t NO_PAWN_ROW = Colour<White>::Row(9);

template <bool White>
void CountPawns(const Table& t, PawnHashEntry& e) {
  using C = Colour<White>;
  int32_t* const on_file = e.OnFile<White>();
  int32_t* const rearmost = e.Rearmost<White>();
  for (int f = 0; f < 10; ++f) {
    on_file[f] = 0;
    rearmost[f] = NO_PAWN_ROW<White>;
  }
  for (u64 b = C::Pawns(t); b; b &= b - 1) {
    const int32_t s = bit_to_square[BitScanForward(b)];
    const int32_t f = square_file[s], r = square_rank[s];
    ++on_file[f];
    if (C::RowAhead(rearmost[f], r)) rearmost[f] = r;
  }
}

// Needs both colours counted. Positive for White.
template <bool White>
int32_t StructureScore(const Table& t, const PawnHashEntry& e) {
  using C = Colour<White>;
  const int32_t* const on_file = e.OnFile<White>();
  const int32_t* const rearmost = e.Rearmost<White>();
  const int32_t* const enemy_rearmost = e.Rearmost<!White>();
  int32_t v = 0;
  for (u64 b = C::Pawns(t); b; b &= b - 1) {
    const int32_t s = bit_to_square[BitScanForward(b)];
    const int32_t f = square_file[s], r = square_rank[s];
    if (on_file[f] > 1) v -= DOUBLED_PAWN_PENALTY;
    // Backward: every own pawn on both neighbour files stands in front.
    if (on_file[f - 1] == 0 && on_file[f + 1] == 0)
      v -= ISOLATED_PAWN_PENALTY;
    else if (C::RowAhead(rearmost[f - 1], r) && C::RowAhead(rearmost[f + 1], r))
      v -= BACKWARD_PAWN_PENALTY;
    // Passed: no enemy pawn in front on its own file or a neighbour file.
    if (!C::RowAhead(enemy_rearmost[f - 1], r) && !C::RowAhead(enemy_rearmost[f], r) &&
        !C::RowAhead(enemy_rearmost[f + 1], r))
      v += (C::RankOfRow(r) - 1) * PASSED_PAWN_PER_RANK;
  }
  return C::SIGN * v;
}

template <bool White>
int32_t PawnSquareSum(const Table& t) {
  using C = Colour<White>;
  int32_t sum = 0;
  for (u64 b = C::Pawns(t); b; b &= b - 1) sum += pst_by_bit[PstRow(C::SIDE, PST_PAWN)][BitScanForward(b)];
  return sum;
}

}  // namespace

void BuildPawnEntry(const Table& t, PawnHashEntry& e) {
  CountPawns<true>(t, e);
  CountPawns<false>(t, e);
  e.score = StructureScore<true>(t, e) + StructureScore<false>(t, e);
  e.key = t.pawn_hash;
}

void BuildPawnSquareSums(const Table& t, PawnSquareSums& sums) {
  sums.of_side[0] = PawnSquareSum<true>(t);
  sums.of_side[1] = PawnSquareSum<false>(t);
}
