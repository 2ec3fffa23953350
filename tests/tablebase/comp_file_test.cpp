// Reading and checking the header of a compressed file.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/table_data.h"
#include "tablebase/comp_fixture.h"

namespace tbw {
namespace {

using CompHeaderTest = CompFileTest;

// A last block shorter than TEST_BLOCK_SIZE, so the header must record a partial final block apart
// from the full ones.
constexpr size_t LAST_BLOCK = 2000;

// Two whole 8192-byte blocks and one of 2000 bytes: 2 * 8192 + 2000 = 18384 plain bytes, which the
// writer splits into the three blocks the tests below expect.
Bytes ThreeBlockPlain() { return TableLikeBytes(2 * TEST_BLOCK_SIZE + LAST_BLOCK, 3); }

TEST_F(CompHeaderTest, ValidFileGivesItsFields) {
  const Bytes plain = ThreeBlockPlain();
  const Bytes file = CompressTable(plain);
  CompInfoPtr info;
  // ASSERT rather than EXPECT, because every later line dereferences info, which stays null when
  // the open fails.
  ASSERT_EQ(0, Open(file, &info));
  const CompLayout layout = LayoutOf(file);
  EXPECT_EQ(3, info->block_count);
  // 13 is the exponent of the test block size: 2^13 = 8192.
  EXPECT_EQ(13, info->block_bits);
  EXPECT_EQ(TEST_BLOCK_SIZE, info->block_size);
  EXPECT_EQ(static_cast<int32_t>(LAST_BLOCK), info->last_block_size);
  // Full blocks count block_size each and the last counts last_block_size: 2 * 8192 + 2000 =
  // 18384, the plain size.
  EXPECT_EQ(static_cast<int32_t>(plain.size()), CompDecodedLength(*info));
  // block_offsets holds block_count + 1 entries: the first block starts right after the header and
  // the entry after the last block is the file's end, so every block is bounded on both sides.
  EXPECT_EQ(layout.header_length, info->block_offsets[0]);
  EXPECT_EQ(file.size(), info->block_offsets[3]);
  // Strictly rising offsets, so each block takes at least one byte of the file.
  for (int b = 0; b < 3; ++b) EXPECT_LT(info->block_offsets[b], info->block_offsets[b + 1]);
  const auto distances = ChooseDistances(plain, 13);
  // The opened info holds each distance that ChooseDistances picks for these bytes at 13 block
  // bits, negated.
  for (int s = 0; s < COMP_DISTANCE_COUNT; ++s) EXPECT_EQ(-static_cast<int32_t>(distances[s]), info->distances[s]);
}

// One damaged file: the change made to a copy of the good bytes, whether the header checksum is
// recomputed afterwards so that a later check is reached, and the error Open must return.
struct HeaderCase {
  const char* name;
  std::function<void(Bytes&)> change;
  bool fix_crc;
  TbDecodeError expected;
};

TEST_F(CompHeaderTest, FailedChecksGiveTheirKind) {
  const Bytes good = CompressTable(ThreeBlockPlain());
  const CompLayout layout = LayoutOf(good);
  const uint32_t h = layout.header_length;
  // Each helper returns a change rather than making it, so the case table can hold the value to
  // write; the field is found by its offset in CompHeader.
  auto set_h = [](uint32_t v) { return [v](Bytes& f) { PutBe32(f, offsetof(CompHeader, header_length), v); }; };
  auto set_n = [](uint32_t v) { return [v](Bytes& f) { PutBe32(f, offsetof(CompHeader, block_count), v); }; };
  auto cut = [](size_t size) { return [size](Bytes& f) { f.resize(size); }; };
  const HeaderCase cases[] = {
      {"empty file", cut(0), false, TbError(TB_CHECK_HEADER_SHORT, TB_READ_ERROR)},
      {"shorter than the fixed head", cut(79), false, TbError(TB_CHECK_HEADER_SHORT, TB_READ_ERROR)},
      {"other banner text", [](Bytes& f) { f[5] ^= 0x20; }, false,
       TbError(TB_CHECK_FOREIGN_BANNER, TB_READ_ERROR)},
      {"banner's zero bytes set", [](Bytes& f) { f[63] = 1; }, false, TbError(TB_CHECK_FOREIGN_BANNER, TB_READ_ERROR)},
      {"block bits 17", [](Bytes& f) { f[offsetof(CompHeader, block_bits)] = 17; }, false,
       TbError(TB_CHECK_BLOCK_BITS, TB_FILE_BROKEN)},
      {"block bits 17 and header length 83",
       [](Bytes& f) {
         // Both fields break their checks and the expected error is the block-bits one, so block
         // bits are checked before the header length.
         f[offsetof(CompHeader, block_bits)] = 17;
         PutBe32(f, offsetof(CompHeader, header_length), 83);
       },
       false, TbError(TB_CHECK_BLOCK_BITS, TB_FILE_BROKEN)},
      {"header length 83", set_h(83), false, TbError(TB_CHECK_HEADER_LENGTH, TB_FILE_BROKEN)},
      {"header length negative", set_h(0x80000000u), false, TbError(TB_CHECK_HEADER_LENGTH, TB_FILE_BROKEN)},
      {"distance count 23", [](Bytes& f) { f[offsetof(CompHeader, distance_count)] = 23; }, false,
       TbError(TB_CHECK_DISTANCE_COUNT, TB_FILE_BROKEN)},
      {"magic", [](Bytes& f) { f[offsetof(CompHeader, magic) + 3] ^= 1; }, false,
       TbError(TB_CHECK_MAGIC, TB_FILE_BROKEN)},
      {"cut inside the header area", cut(h - 1), false, TbError(TB_CHECK_HEADER_CUT, TB_READ_ERROR)},
      {"cut right after the fixed head", cut(COMP_HEADER_FIXED_SIZE), false,
       TbError(TB_CHECK_HEADER_CUT, TB_READ_ERROR)},
      {"header length past the file", set_h(0x7FFFFFFFu), false, TbError(TB_CHECK_HEADER_CUT, TB_READ_ERROR)},
      {"no blocks", set_n(0), false, TbError(TB_CHECK_BLOCK_COUNT, TB_FILE_BROKEN)},
      {"block count too large for the header", set_n(0x20000000u), false,
       TbError(TB_CHECK_HEADER_LAYOUT, TB_FILE_BROKEN)},
      {"largest block count", set_n(0xFFFFFFFFu), false, TbError(TB_CHECK_HEADER_LAYOUT, TB_FILE_BROKEN)},
      {"header length below its own fields", set_h(layout.list_at + 4), false,
       TbError(TB_CHECK_HEADER_LAYOUT, TB_FILE_BROKEN)},
      {"block CRC pair changed", [](Bytes& f) { f[COMP_HEADER_FIXED_SIZE] ^= 1; }, false,
       TbError(TB_CHECK_HEADER_CRC, TB_FILE_BROKEN)},
      {"header CRC changed", [h](Bytes& f) { f[h - 1] ^= 1; }, false, TbError(TB_CHECK_HEADER_CRC, TB_FILE_BROKEN)},
      {"last block cut short", cut(good.size() - 1), false, TbError(TB_CHECK_BLOCKS_PAST_END, TB_FILE_BROKEN)},
      {"first block's size raised past the file",
       [&](Bytes& f) {
         // Raising high bits of the first block's size field makes that block reach past the file;
         // fix_crc makes the checksum match again, so the blocks-past-end check fails instead of
         // the CRC check.
         f[layout.fields_at] = 0xFF;
         f[layout.fields_at + 1] |= 0xF8;
       },
       true,
       TbError(TB_CHECK_BLOCKS_PAST_END, TB_FILE_BROKEN)},
  };
  // Each case starts from a fresh copy of good, so changes never build up from case to case.
  for (const HeaderCase& c : cases) {
    Bytes file = good;
    c.change(file);
    if (c.fix_crc) FixHeaderCrc(file);
    CompInfoPtr info;
    EXPECT_EQ(c.expected, Open(file, &info)) << c.name;
    // A failed open must leave info null, never a partly built header.
    EXPECT_EQ(nullptr, info) << c.name;
    // TbIsForeignBanner must be true for the foreign-banner error alone and false for every other
    // kind in the table.
    EXPECT_EQ(c.expected == TbError(TB_CHECK_FOREIGN_BANNER, TB_READ_ERROR), TbIsForeignBanner(c.expected))
        << c.name;
  }
}

// A list for the main code given bit by bit in place of the writer's.
Bytes FileWithList(const std::string& bits, size_t list_bytes) {
  // One stored block of 100 random bytes; what is under test is the list, which p.list_bytes
  // supplies in place of the writer's.
  CompParts p;
  p.stored = {RandomBytes(100, 1)};
  p.last_decoded_size = 100;
  BitWriter w;
  w.Bits(bits);
  p.list_bytes = w.Data();
  // Pads with zeros to the requested size, which sets the area the reader may use; std::max keeps
  // every written bit when the request is smaller.
  p.list_bytes.resize(std::max(list_bytes, p.list_bytes.size()), 0);
  return BuildCompFile(p);
}

TEST_F(CompHeaderTest, MainCodeListMustBeReadableInsideTheHeader) {
  // Code A of two one-bit symbols: every length costs a bit, so the 1024
  // lengths need 128 bytes.
  const std::string two_one_bit_symbols = "0" "0" "00001" "0" "0000" "1" "1" + [] {
    std::string zeros;
    for (int i = 0; i < 7; ++i) zeros += "0" "1111";
    return zeros + "0" "1100";
  }();
  struct Case {
    const char* name;
    std::string bits;
    size_t bytes;
    TbDecodeError expected;
  };
  // With 20 bytes the list runs past its area; with 200 it is read in full and the check on its
  // lengths fails instead, so the area check comes first.
  const Case cases[] = {
      {"list longer than the area", two_one_bit_symbols, 20, TbError(TB_CHECK_LIST_PAST_AREA, TB_FILE_BROKEN)},
      {"list that fits but makes no code", two_one_bit_symbols, 200, TbError(TB_CHECK_CODE_SUM, TB_FILE_BROKEN)},
      {"nested width zero", "0" "0" "00000", 8, TbError(TB_CHECK_ZERO_WIDTH, TB_FILE_BROKEN)},
      {"all lengths zero", "1", 1, 0},
  };
  for (const Case& c : cases) {
    CompInfoPtr info;
    EXPECT_EQ(c.expected, Open(FileWithList(c.bits, c.bytes), &info)) << c.name;
  }
}

TEST_F(CompHeaderTest, FailureLeavesTheOutputNull) {
  Bytes file = CompressTable(ThreeBlockPlain());
  // Flipping a bit of the magic makes the open fail with a file-broken error.
  file[offsetof(CompHeader, magic)] ^= 1;
  FilePtr f(std::fopen(Write(file).c_str(), "rb"));
  TbCompInfo* info = reinterpret_cast<TbCompInfo*>(&file);  // anything but null
  // info starts non-null, so the next line proves CompFileOpen clears the output on failure rather
  // than leaving it as it was.
  EXPECT_EQ(TB_FILE_BROKEN, TbErrorKind(CompFileOpen(&info, f.get())));
  EXPECT_EQ(nullptr, info);
  // A null output pointer or a null file is a wrong-call error, not a file error.
  EXPECT_EQ(TB_WRONG_CALL, TbErrorKind(CompFileOpen(nullptr, f.get())));
  EXPECT_EQ(TB_WRONG_CALL, TbErrorKind(CompFileOpen(&info, nullptr)));
}

TEST_F(CompHeaderTest, OneBlockPutsTheListAtByte131) {
  // Two one-bit literals; the block decodes only if the list is found.
  CompParts p;
  // Only 'a' and 'b' get length 1, so each has a one-bit code and the block is written by hand
  // from those two literals.
  p.lengths['a'] = p.lengths['b'] = 1;
  const SymbolCode code(p.lengths);
  BlockWriter w(code);
  const std::string text = "abbabbbaaababab";
  for (char ch : text) w.Literal(static_cast<uint8_t>(ch));
  p.stored = {w.Finish()};
  p.last_decoded_size = static_cast<uint32_t>(text.size());
  const Bytes file = BuildCompFile(p);
  EXPECT_EQ(131u, LayoutOf(file).list_at);
  Bytes plain;
  // DecodeAll also fails if the block wrote past its chunk, so a misplaced list shows as a failure
  // or as wrong text.
  ASSERT_TRUE(DecodeAll(file, &plain));
  EXPECT_EQ(text, std::string(plain.begin(), plain.end()));
}

TEST_F(CompHeaderTest, SizeFieldZeroIsAWholeBlock) {
  CompParts p;
  p.stored = {RandomBytes(TEST_BLOCK_SIZE, 1), RandomBytes(TEST_BLOCK_SIZE, 2)};
  p.last_decoded_size = TEST_BLOCK_SIZE;
  const Bytes file = BuildCompFile(p);
  // The three size fields lead the bit fields, all zero bits.
  const size_t at = LayoutOf(file).fields_at;
  // The three size fields take 39 bits: four whole bytes and the top seven bits of the fifth,
  // which the 0xFE mask keeps.
  EXPECT_EQ(0, file[at] | file[at + 1] | file[at + 2] | file[at + 3] | (file[at + 4] & 0xFE));
  CompInfoPtr info;
  ASSERT_EQ(0, Open(file, &info));
  // A stored size of zero stands for a whole block, so the last block is 8192 bytes, not empty.
  EXPECT_EQ(TEST_BLOCK_SIZE, info->last_block_size);
  EXPECT_EQ(static_cast<uint32_t>(TEST_BLOCK_SIZE), info->block_offsets[1] - info->block_offsets[0]);
  EXPECT_EQ(static_cast<uint32_t>(TEST_BLOCK_SIZE), info->block_offsets[2] - info->block_offsets[1]);
  EXPECT_EQ(2 * TEST_BLOCK_SIZE, CompDecodedLength(*info));
}

TEST_F(CompHeaderTest, DecodedLengthMustFitAnInt32) {
  // 2^16-byte blocks: 32768 of them hold one byte less than 2^31 at most.
  struct Case {
    uint32_t blocks;
    uint32_t last;
    TbDecodeError expected;
  };
  // 32767 * 65536 + 65535 = 2147483647 = INT32_MAX, the most that fits; a last block of 65536, or
  // a 32769th block even of one byte, goes past it and fails.
  const Case cases[] = {
      {32768, 65535, 0},
      {32768, 65536, TbError(TB_CHECK_DECODED_LENGTH, TB_FILE_BROKEN)},
      {32769, 1, TbError(TB_CHECK_DECODED_LENGTH, TB_FILE_BROKEN)},
  };
  for (const Case& c : cases) {
    CompParts p;
    p.block_bits = 16;
    // Each block stores a single zero byte; only the header's counts and sizes are under test.
    p.stored.assign(c.blocks, Bytes{0});
    p.last_decoded_size = c.last;
    CompInfoPtr info;
    EXPECT_EQ(c.expected, Open(BuildCompFile(p), &info)) << c.blocks << " " << c.last;
    // Only the accepted case has an info to measure.
    if (!c.expected) {
      ASSERT_NE(nullptr, info);
      EXPECT_EQ(INT32_MAX, CompDecodedLength(*info));
    }
  }
}

TEST_F(CompHeaderTest, OtherBlockSizesAreReadButNotDecodedIntoChunks) {
  CompressOptions options;
  // 14 block bits give 16384-byte blocks, twice the 8192 the fixture's decoder is allocated for.
  options.block_bits = 14;
  const Bytes file = CompressTable(TableLikeBytes(40000, 9), options);
  CompInfoPtr info;
  ASSERT_EQ(0, Open(file, &info));
  EXPECT_EQ(16384, info->block_size);
  Chunk chunk;
  // Opening accepts the size, but decoding into an 8192-byte chunk is refused as a wrong call, not
  // as a broken file.
  EXPECT_EQ(TbError(TB_CHECK_BLOCK_TOO_LARGE, TB_WRONG_CALL), Decode(info.get(), 0, chunk));
}

}  // namespace
}  // namespace tbw
