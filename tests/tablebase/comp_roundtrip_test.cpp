// Whole files: plain bytes through the writer and back through the reader
// and the decoder, block by block.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/table_data.h"
#include "tablebase/comp_fixture.h"

namespace tbw {
namespace {

using CompRoundTrip = CompFileTest;

// One kind of plain data: a maker of n bytes, and whether the writer's file must come out smaller
// than it.
struct DataKind {
  const char* name;
  std::function<Bytes(size_t)> make;
  bool shrinks;  // at sizes of a block or more
};

// Random bytes alone are expected not to shrink; every other kind is expected to.
const DataKind KINDS[] = {
    {"random", [](size_t n) { return RandomBytes(n, 17); }, false},
    {"table-like", [](size_t n) { return TableLikeBytes(n, 5); }, true},
    {"all zero", [](size_t n) { return Bytes(n, 0); }, true},
    {"period 3", [](size_t n) { return RepetitiveBytes(n, 3); }, true},
    {"period 37", [](size_t n) { return RepetitiveBytes(n, 37); }, true},
    {"skewed values", [](size_t n) { return SkewedBytes(n, 23); }, true},
};

// Sizes around the 8192-byte block: one byte below it, exact, one above, three blocks and a
// partial fourth, and six whole blocks.
const size_t SIZES[] = {1, 2, 100, 8191, 8192, 8193, 3 * 8192 + 1234, 6 * 8192};

TEST_F(CompRoundTrip, EveryBlockDecodesToItsPlainBytes) {
  for (const DataKind& kind : KINDS) {
    for (size_t size : SIZES) {
      const Bytes plain = kind.make(size);
      const Bytes file = CompressTable(plain);
      Bytes got;
      ASSERT_TRUE(DecodeAll(file, &got)) << kind.name << " " << size;
      ASSERT_EQ(plain, got) << kind.name << " " << size;
      // Shrinking is only checked from one block up; smaller inputs are checked for the round trip
      // alone.
      if (size >= static_cast<size_t>(TEST_BLOCK_SIZE)) {
        EXPECT_EQ(kind.shrinks, file.size() < plain.size()) << kind.name << " " << size;
      }
    }
  }
}

TEST_F(CompRoundTrip, RepetitiveDataShrinksToAFewBytesPerBlock) {
  const Bytes plain(5 * TEST_BLOCK_SIZE, 42);
  const Bytes file = CompressTable(plain);
  CompInfoPtr info;
  ASSERT_EQ(0, Open(file, &info));
  // Every block of one repeated byte takes at most 8 bytes of the file.
  for (int b = 0; b < info->block_count; ++b) EXPECT_LE(info->block_offsets[b + 1] - info->block_offsets[b], 8u);
}

TEST_F(CompRoundTrip, SkewedDataNeedsCodesLongerThanTheLookup) {
  // So that the round trip above decodes through the tree as well.
  const Bytes file = CompressTable(SkewedBytes(6 * TEST_BLOCK_SIZE, 23));
  const CompLayout layout = LayoutOf(file);
  HuffmanReader r;
  // The lengths are read from list_at up to the header's checksum bytes, which are not part of the
  // list.
  HuffmanReaderStart(r, file.data(), layout.header_length - COMP_HEADER_CRC_BYTES, layout.list_at);
  Bytes lengths(COMP_SYMBOL_COUNT);
  ASSERT_EQ(0, HuffmanReadLengths(r, lengths.data(), COMP_SYMBOL_COUNT));
  // One length above COMP_LOOKUP_BITS shows this data forces codes past the lookup table.
  EXPECT_GT(*std::max_element(lengths.begin(), lengths.end()), COMP_LOOKUP_BITS);
}

TEST_F(CompRoundTrip, ShortCodeLimitStillRoundTrips) {
  CompressOptions options;
  // Codes capped at 9 bits make the writer build a different code for the same bytes; they must
  // still come back unchanged.
  options.max_code_length = 9;
  const Bytes plain = SkewedBytes(4 * TEST_BLOCK_SIZE + 77, 3);
  Bytes got;
  ASSERT_TRUE(DecodeAll(CompressTable(plain, options), &got));
  EXPECT_EQ(plain, got);
}

TEST_F(CompRoundTrip, BlocksDecodeInAnyOrder) {
  const Bytes plain = TableLikeBytes(7 * TEST_BLOCK_SIZE + 5, 31);
  CompInfoPtr info;
  ASSERT_EQ(0, Open(CompressTable(plain), &info));
  // Out of order and with block 3 twice, so no block relies on the one decoded before it.
  for (uint32_t b : {6u, 0u, 7u, 3u, 3u, 1u}) {
    Chunk chunk;
    ASSERT_EQ(0, Decode(info.get(), b, chunk)) << b;
    // Block 7 is the last: 7 * 8192 + 5 plain bytes leave it 5 bytes.
    const size_t size = b == 7 ? 5 : TEST_BLOCK_SIZE;
    EXPECT_TRUE(std::equal(chunk.memory.begin(), chunk.memory.begin() + size, plain.begin() + b * TEST_BLOCK_SIZE))
        << b;
  }
}

TEST_F(CompRoundTrip, SlowSeveralMegabytesOfTableLikeData) {
  const Bytes plain = TableLikeBytes(3 << 20, 77);
  const Bytes file = CompressTable(plain);
  Bytes got;
  ASSERT_TRUE(DecodeAll(file, &got));
  EXPECT_EQ(plain, got);
  // Table-like data must shrink to under a third of its size.
  EXPECT_LT(file.size() * 3, plain.size());
}

}  // namespace
}  // namespace tbw
