// Once a table's file is open and has been read, probing it, hit or miss,
// and searching positions answered from it allocate nothing.
#include <cstdlib>
#include <vector>

#include "board/table.h"
#include "search/driver.h"
#include "search/search_support.h"
#include "search/tb_step.h"
#include "support/malloc_counter.h"
#include "support/position_support.h"
#include "support/tb_files.h"
#include "tablebase/cache.h"
#include "tablebase/tb_sandbox.h"

namespace {

using tbfiles::ClassOf;

class TablebaseAllocations : public TablebaseSandbox {};

TEST_F(TablebaseAllocations, ProbesAndSearchesAllocateNothingOnceTheFilesAreOpen) {
  if (!AllocationsCounted()) GTEST_SKIP() << "the sanitizers own the allocator";
  for (const char* name : {"krk", "kqkr"})
    for (int32_t side = 0; side < TB_SIDES; ++side) ASSERT_FALSE(Table(name, side).empty());
  ASSERT_EQ(Register(dir_.Path()), 4);
  GiveCacheChunks(3);  // few, so that the probes below also miss
  const int32_t krk = ClassOf("krk"), kqkr = ClassOf("kqkr");

  // The counter sees what opening a file costs.
  const unsigned long at_open = AllocationsSoFar();
  for (int32_t cls : {krk, kqkr})
    for (int32_t side = 0; side < TB_SIDES; ++side) EXPECT_EQ(TbProbe(cls, side, 0), 0);
  EXPECT_GT(AllocationsSoFar(), at_open);

  const char* const fens[] = {"8/8/8/4k3/8/8/8/R3K3 w - -", "8/8/8/4k3/8/8/8/R3K3 b - -",
                              "3k4/8/8/8/8/8/7r/3QK3 w - -", "3qk3/8/8/8/8/8/8/R3K3 b - -"};
  std::vector<::Table> positions(std::size(fens));
  for (size_t i = 0; i < std::size(fens); ++i) ASSERT_TRUE(SetFen(positions[i], fens[i]));
  MoveList roots;
  ::Table searched = positions[2];
  ResetSearchState();
  SearchFixedDepth(searched, 3, roots);

  const unsigned long before = AllocationsSoFar();
  int32_t answered = 0;
  for (int32_t round = 0; round < 200; ++round) {
    // Chunks 0..5 of kqkr through a cache of three: hits and misses.
    for (int32_t chunk = 0; chunk < 6; ++chunk)
      EXPECT_EQ(TbProbe(kqkr, round % 2, chunk * TB_CHUNK + round), 0);
    EXPECT_EQ(TbReadEntry(krk, 1, round * 97), 0);
    for (const ::Table& t : positions) {
      int32_t value = 1;
      answered += TablebaseValue(t, value);
    }
  }
  ResetSearchState();
  searched = positions[2];
  SearchFixedDepth(searched, 3, roots);
  EXPECT_EQ(AllocationsSoFar() - before, 0u);
  EXPECT_EQ(answered, 200 * static_cast<int32_t>(std::size(fens)));
}

}  // namespace
