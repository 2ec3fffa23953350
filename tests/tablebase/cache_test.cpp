// The chunk cache and the probe on planted tables: what a hit reads, which
// chain a chunk lives in, what is evicted, the short last chunk, the values
// of the stored bytes, a table whose file goes away, is cut short or is
// replaced by what is not a file, and no cache at all.
// A byte changed on disk after a probe shows whether the next probe read
// the file again.
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "support/tb_files.h"
#include "tablebase/cache.h"
#include "tablebase/descriptors.h"
#include "tablebase/tb_sandbox.h"

namespace {

using tbfiles::ClassOf;
using tbfiles::PlantByte;

class TablebaseCache : public TablebaseSandbox {
 protected:
  void SetUp() override {
    TablebaseSandbox::SetUp();
    krk_ = Table("krk", 0);
    kqk_ = Table("kqk", 0);
    krkn_ = Table("krkn", 0);
    ASSERT_EQ(Register(dir_.Path()), 4);
  }

  // The first indices of the chunks in a chain, head first.
  static std::vector<int32_t> Chain(int32_t cls, int32_t side, int32_t chain) {
    std::vector<int32_t> firsts;
    for (const TbCacheBlock* b = tb_descriptors[cls].buckets[side][chain]; b != nullptr; b = b->bucket_next)
      firsts.push_back(b->first_index);
    return firsts;
  }

  const int32_t krk = ClassOf("krk"), kqk = ClassOf("kqk"), krkn = ClassOf("krkn");
  std::string krk_, kqk_, krkn_;
};

TEST_F(TablebaseCache, ASecondProbeOfAChunkIsAHitAndTheChunkBecomesTheNewest) {
  GiveCacheChunks(8);
  ASSERT_TRUE(PlantByte(krkn_, 100, 5));
  ASSERT_TRUE(PlantByte(krkn_, 8192 + 7, -3));
  EXPECT_EQ(TbProbe(krkn, 0, 100), 32645);
  EXPECT_EQ(TbProbe(krkn, 0, 8192 + 7), -32643);
  ASSERT_EQ(tb_lru_newest->first_index, 8192);
  // Changed on disk: the cached chunk still answers.
  ASSERT_TRUE(PlantByte(krkn_, 100, 9));
  ASSERT_TRUE(PlantByte(krkn_, 101, 1));
  EXPECT_EQ(TbProbe(krkn, 0, 100), 32645);
  EXPECT_EQ(TbProbe(krkn, 0, 101), 0);
  EXPECT_EQ(tb_lru_newest->first_index, 0);
  EXPECT_EQ(tb_lru_oldest->first_index, 8192);
  EXPECT_EQ(tb_lru_newest->cls, krkn);
  // An emptied cache reads the file again.
  TbResetCache();
  EXPECT_EQ(TbProbe(krkn, 0, 100), 32649);
  EXPECT_EQ(TbProbe(krkn, 0, 101), 32641);
}

TEST_F(TablebaseCache, ChunksLiveInTheChainOfTheirNumberModuloThirtyTwo) {
  GiveCacheChunks(8);
  for (int32_t index : {0, 8192, 262144, 262144 + 8191}) EXPECT_EQ(TbReadEntry(krkn, 0, index), 0) << index;
  EXPECT_EQ(Chain(krkn, 0, 0), (std::vector<int32_t>{262144, 0}));  // most recent first
  EXPECT_EQ(Chain(krkn, 0, 1), (std::vector<int32_t>{8192}));
  for (int32_t c = 2; c < TB_CHAINS; ++c) EXPECT_TRUE(Chain(krkn, 0, c).empty()) << c;
  // A hit on the chain's second chunk moves it to the head.
  EXPECT_EQ(TbReadEntry(krkn, 0, 5), 0);
  EXPECT_EQ(Chain(krkn, 0, 0), (std::vector<int32_t>{0, 262144}));
  // Another table's chunk of the same number keeps to its own chains.
  EXPECT_EQ(TbReadEntry(krk, 0, 3), 0);
  EXPECT_EQ(Chain(krkn, 0, 0), (std::vector<int32_t>{0, 262144}));
  EXPECT_EQ(Chain(krk, 0, 0), (std::vector<int32_t>{0}));
}

// X, Y, X, Z with room for two: Y is the least recently used when Z comes.
TEST_F(TablebaseCache, TheLeastRecentlyUsedChunkIsEvicted) {
  GiveCacheChunks(2);
  const int32_t x = 7, y = 8192 + 7, z = 2 * 8192 + 7;
  for (int32_t index : {x, y, z}) ASSERT_TRUE(PlantByte(krkn_, index, 1));
  for (int32_t index : {x, y, x, z}) EXPECT_EQ(TbProbe(krkn, 0, index), 32641) << index;
  EXPECT_TRUE(Chain(krkn, 0, 1).empty());
  EXPECT_EQ(Chain(krkn, 0, 0), (std::vector<int32_t>{0}));
  EXPECT_EQ(Chain(krkn, 0, 2), (std::vector<int32_t>{16384}));
  for (int32_t index : {x, y, z}) ASSERT_TRUE(PlantByte(krkn_, index, 2));
  EXPECT_EQ(TbProbe(krkn, 0, x), 32641);  // still cached
  EXPECT_EQ(TbProbe(krkn, 0, z), 32641);  // still cached
  EXPECT_EQ(TbProbe(krkn, 0, y), 32642);  // read again, in place of x
  EXPECT_EQ(TbProbe(krkn, 0, z), 32641);
  EXPECT_EQ(TbProbe(krkn, 0, x), 32642);
}

// krk.nbw holds three whole chunks and a last one of 2454 bytes. The cache
// has one chunk, filled first from another table, so a read past the file's
// end would find that table's byte in the buffer.
TEST_F(TablebaseCache, TheShortLastChunkIsAcceptedAndNothingIsReadPastTheEnd) {
  const int32_t length = tb_descriptors[krk].length[0];
  ASSERT_EQ(length, 27030);
  const int32_t last_chunk = 3 * 8192;
  GiveCacheChunks(1);
  ASSERT_TRUE(PlantByte(krk_, last_chunk, -3));
  ASSERT_TRUE(PlantByte(krk_, length - 1, 7));
  for (int32_t offset = length - last_chunk; offset < 8192; offset += 97) ASSERT_TRUE(PlantByte(krkn_, offset, 9));
  ASSERT_TRUE(PlantByte(krkn_, 8191, 9));
  EXPECT_EQ(TbReadEntry(krkn, 0, 8191), 9);

  EXPECT_EQ(TbReadEntry(krk, 0, length - 1), 7);
  EXPECT_EQ(TbReadEntry(krk, 0, last_chunk), -3);
  EXPECT_NE(tb_descriptors[krk].path[0], nullptr);
  for (int32_t index = length; index < last_chunk + 8192; ++index)
    ASSERT_EQ(TbReadEntry(krk, 0, index), 127) << index;
  for (int32_t index : {last_chunk + 8192, 1 << 20, 0x7FFFFFFF}) EXPECT_EQ(TbReadEntry(krk, 0, index), 127) << index;
  EXPECT_EQ(TbProbe(krk, 0, length), 32767);
  // Still on, and the bytes before the end still read.
  EXPECT_NE(tb_descriptors[krk].path[0], nullptr);
  EXPECT_EQ(TbProbe(krk, 0, length - 1), 32647);
}

TEST_F(TablebaseCache, StoredBytesAndTheirScores) {
  GiveCacheChunks(4);
  const struct {
    int8_t stored;
    int32_t score;
  } cases[] = {{126, 32766}, {1, 32641},     {-1, -32641}, {-126, -32766},
               {-127, -32640}, {-128, 32640}, {127, 32767}, {0, 0}};
  // Across the first two chunks.
  auto index_of = [](size_t k) { return static_cast<int32_t>(8000 + 100 * k); };
  for (size_t k = 0; k < std::size(cases); ++k) ASSERT_TRUE(PlantByte(krk_, index_of(k), cases[k].stored));
  for (size_t k = 0; k < std::size(cases); ++k) {
    EXPECT_EQ(TbReadEntry(krk, 0, index_of(k)), cases[k].stored);
    EXPECT_EQ(TbProbe(krk, 0, index_of(k)), cases[k].score) << int(cases[k].stored);
  }
}

// Seven entries of kppkp with Black to move are scored without a read; the
// same indices with White to move, or their neighbours, are not.
TEST_F(TablebaseCache, KppkpEntriesScoredWithoutARead) {
  GiveCacheChunks(4);
  for (int32_t index : {0x0362BC7C, 0x0362DE44, 0x03637648, 0x03639810, 0x038D4F29, 0x040A2CAB, 0x043C778C}) {
    EXPECT_EQ(TbProbe(ClassOf("kppkp"), 1, index), -32639) << index;
    EXPECT_EQ(TbProbe(ClassOf("kppkp"), 0, index), 32767) << index;
    EXPECT_EQ(TbProbe(ClassOf("kppkp"), 1, index + 1), 32767) << index;
  }
}

// Deleted once the engine runs: opening it at the first read fails, so that
// table is switched off for good; the others reopen their files and read on.
TEST_F(TablebaseCache, AFileRemovedAfterStartUpSwitchesOnlyItsTableOff) {
  GiveCacheChunks(4);
  ASSERT_TRUE(PlantByte(kqk_, 10, 4));
  ASSERT_TRUE(PlantByte(kqk_, 8192 + 10, 6));
  ASSERT_TRUE(PlantByte(krkn_, 10, 8));
  EXPECT_EQ(TbProbe(kqk, 0, 10), 32644);
  ASSERT_EQ(unlink(krk_.c_str()), 0);
  EXPECT_EQ(TbProbe(krk, 0, 10), 32767);
  EXPECT_EQ(tb_descriptors[krk].path[0], nullptr);
  EXPECT_NE(tb_descriptors[kqk].path[0], nullptr);
  EXPECT_EQ(TbProbe(kqk, 0, 10), 32644);         // a hit
  EXPECT_EQ(TbProbe(kqk, 0, 8192 + 10), 32646);  // a miss, its file opened again
  EXPECT_EQ(TbProbe(krkn, 0, 10), 32648);
  // The table stays off, even when its file comes back, and a probe of it
  // leaves the open files of the others alone.
  ASSERT_FALSE(Table("krk", 0).empty());
  ASSERT_NE(tb_descriptors[kqk].file[0], nullptr);
  EXPECT_EQ(TbProbe(krk, 0, 8192), 32767);
  EXPECT_EQ(TbReadEntry(krk, 0, 8192), 127);
  EXPECT_EQ(tb_descriptors[krk].file[0], nullptr);
  EXPECT_NE(tb_descriptors[kqk].file[0], nullptr);
}

// Put in a table file's place after start-up, a directory, a FIFO or a
// device is a failed open at the first probe, at once (a FIFO that nobody
// writes does not hold the probe up): the table goes off, the others read on.
TEST_F(TablebaseCache, ATableFileReplacedByWhatIsNotAFileSwitchesItsTableOff) {
  ASSERT_TRUE(PlantByte(kqk_, 10, 4));
  for (tbfiles::NotAFile kind : tbfiles::NOT_A_FILE) {
    const char* what = tbfiles::NameOf(kind);
    ASSERT_FALSE(Table("krk", 0).empty());
    ASSERT_EQ(Register(dir_.Path()), 4);
    GiveCacheChunks(4);
    ASSERT_EQ(unlink(krk_.c_str()), 0);
    ASSERT_TRUE(tbfiles::MakeNotAFile(krk_, kind)) << what;
    {
      FifoRescue rescue(krk_);
      EXPECT_EQ(TbProbe(krk, 0, 10), TB_NO_VALUE) << what;
      EXPECT_FALSE(rescue.Rescued()) << what << ": the probe waited for a writer";
    }
    EXPECT_EQ(tb_descriptors[krk].path[0], nullptr) << what;
    EXPECT_EQ(TbProbe(kqk, 0, 10), TB_WIN_BASE + 4) << what;
    std::filesystem::remove_all(krk_);
  }
}

// A file cut short after start-up, in place (truncated, or copied over by a
// shorter file): a chunk that it no longer holds whole is a failed read,
// even for an entry the cut left in place, whatever the chunk's buffer held
// before (zeros in a fresh record, another table's bytes in a reused one)
// or what the file held before the cut.
// The table stays off, even once its file is whole again; the other tables
// read on. An uncut file's short last chunk reads as ever.
TEST_F(TablebaseCache, AFileCutShortAfterStartUpSwitchesItsTableOff) {
  const int32_t length = tb_descriptors[krk].length[0];
  const int32_t last_chunk = 3 * TB_CHUNK;
  ASSERT_EQ(length - last_chunk, 2454);
  constexpr int8_t PLANTED = 3, OTHER_TABLE = 9;
  const struct Case {
    const char* what;
    int64_t cut_to;  // the file's length after the cut
    bool reused;     // the record last held krkn's chunk of the same offsets
    bool read_before;  // and before that this chunk, read before the cut
    int32_t index;
    int32_t score;
  } cases[] = {
      {"fresh record, entry cut away", TB_CHUNK + 100, false, false, TB_CHUNK + 500, TB_NO_VALUE},
      {"fresh record, entry left in place", TB_CHUNK + 100, false, false, TB_CHUNK + 50, TB_NO_VALUE},
      {"fresh record, chunk wholly cut away", TB_CHUNK, false, false, 2 * TB_CHUNK + 5, TB_NO_VALUE},
      {"reused record, entry cut away", 100, true, false, 500, TB_NO_VALUE},
      {"reused record, file emptied", 0, true, false, 5, TB_NO_VALUE},
      {"short last chunk cut by a byte", length - 1, false, false, last_chunk, TB_NO_VALUE},
      {"short last chunk cut after it was read and evicted", last_chunk + 100, true, true, last_chunk + 5,
       TB_NO_VALUE},
      {"uncut, fresh record", length, false, false, length - 1, TB_WIN_BASE + PLANTED},
      {"uncut, reused record", length, true, false, length - 1, TB_WIN_BASE + PLANTED},
      {"uncut, read again after it was evicted", length, true, true, length - 1, TB_WIN_BASE + PLANTED},
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(Table("krk", 0).empty());
    ASSERT_FALSE(Table("krkn", 0).empty());
    ASSERT_TRUE(PlantByte(krk_, c.index, PLANTED));
    ASSERT_TRUE(PlantByte(krkn_, c.index % TB_CHUNK, OTHER_TABLE));
    ASSERT_TRUE(PlantByte(kqk_, 10, 4));
    ASSERT_EQ(Register(dir_.Path()), 4);
    GiveCacheChunks(c.reused ? 1 : 4);
    if (c.read_before) {
      ASSERT_EQ(TbReadEntry(krk, 0, c.index), PLANTED) << c.what;
    }
    if (c.reused) {
      ASSERT_EQ(TbReadEntry(krkn, 0, c.index % TB_CHUNK), OTHER_TABLE) << c.what;
    }
    std::filesystem::resize_file(krk_, static_cast<uintmax_t>(c.cut_to));

    EXPECT_EQ(TbProbe(krk, 0, c.index), c.score) << c.what;
    const bool off = c.score == TB_NO_VALUE;
    EXPECT_EQ(tb_descriptors[krk].path[0] == nullptr, off) << c.what;
    ASSERT_FALSE(Table("krk", 0).empty());
    EXPECT_EQ(TbProbe(krk, 0, 2 * TB_CHUNK + 10), off ? TB_NO_VALUE : 0) << c.what;
    EXPECT_EQ(TbProbe(kqk, 0, 10), TB_WIN_BASE + 4) << c.what;
    EXPECT_EQ(TbProbe(krkn, 0, c.index % TB_CHUNK), TB_WIN_BASE + OTHER_TABLE) << c.what;
  }
}

// Without a cache, or with one too small for a chunk, nothing is read.
TEST_F(TablebaseCache, NoCacheReadsNothing) {
  ASSERT_TRUE(PlantByte(krk_, 5, 3));
  const struct {
    bool memory;
    uint32_t bytes;
    int32_t result;
    int32_t chunks;
  } cases[] = {{false, 1u << 20, 0, 0}, {true, 0, 0, 0},  {true, 31, 0, 0},
               {true, 32, 1, 0},        {true, TB_CHUNK_COST - 1, 1, 0}, {true, TB_CHUNK_COST, 1, 1},
               {true, 3 * TB_CHUNK_COST - 1, 1, 2}};
  for (const auto& c : cases) {
    if (c.memory) {
      EXPECT_EQ(GiveCacheBytes(c.bytes), c.result) << c.bytes;
    } else {
      EXPECT_EQ(TbSetCache(nullptr, c.bytes), c.result);
    }
    EXPECT_EQ(tb_cache_block_count, c.chunks) << c.bytes;
    EXPECT_EQ(TbReadEntry(krk, 0, 5), c.chunks ? 3 : 127) << c.bytes;
    EXPECT_EQ(TbProbe(krk, 0, 5), c.chunks ? 32643 : 32767) << c.bytes;
    EXPECT_EQ(tb_descriptors[krk].file[0] != nullptr, c.chunks > 0) << c.bytes;
    EXPECT_NE(tb_descriptors[krk].path[0], nullptr) << c.bytes;
  }
}

}  // namespace
