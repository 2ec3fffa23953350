// Canonical codes, their decode tables and the code-length list.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tablebase/compressed/huffman.h"
#include "tb_compress/writer.h"

namespace {

using tbw::BitWriter;
using tbw::Bytes;

// The reader's bit position after each symbol is recorded, so the tests check how many bits each
// code took, not only the symbol.
struct Decoded {
  int32_t symbol;
  uint64_t bits_after;
};

// Decodes count symbols of the code from the bit text.
std::vector<Decoded> DecodeBits(const Bytes& lengths, int k, const std::string& bits, int count) {
  // The table is sized for the symbol count and lookup width k, and building it must succeed with
  // 0 before any decoding.
  std::vector<int16_t> table(HuffmanTableSize(static_cast<int32_t>(lengths.size()), k));
  EXPECT_EQ(0, HuffmanBuildTable(table.data(), lengths.data(), static_cast<int32_t>(lengths.size()), k));
  BitWriter w;
  w.Bits(bits);
  const Bytes data = w.Data();
  HuffmanReader r;
  HuffmanReaderStart(r, data.data(), static_cast<uint32_t>(data.size()), 0);
  std::vector<Decoded> out;
  for (int i = 0; i < count; ++i) {
    const int32_t s = HuffmanReadSymbol(r, table.data(), k);
    out.push_back({s, HuffmanBitPosition(r)});
  }
  return out;
}

struct CodeCase {
  Bytes lengths;
  std::string bits;
  std::vector<int32_t> symbols;
  std::vector<uint64_t> positions;
};

// Canonical order gives shorter codes first and ties by symbol number. For {2, 1, 2}, symbol 1
// gets 0, symbol 0 gets 10 and symbol 2 gets 11, so 100110 splits as 10|0|11|0 into 0, 1, 2, 1,
// ending at bits 2, 3, 5, 6.
TEST(HuffmanCode, CanonicalCodesOfSmallLengthSets) {
  const CodeCase cases[] = {
      {{1, 1}, "0110", {0, 1, 1, 0}, {1, 2, 3, 4}},
      {{1, 2, 2}, "010110", {0, 1, 2, 0}, {1, 3, 5, 6}},
      {{2, 1, 2}, "100110", {0, 1, 2, 1}, {2, 3, 5, 6}},
  };
  // Width 1 leaves the two-bit codes longer than the lookup, so the same cases also go through the
  // path beyond the table.
  for (int k : {COMP_LOOKUP_BITS, HUFFMAN_LIST_LOOKUP_BITS, 1}) {
    for (const CodeCase& c : cases) {
      const std::vector<Decoded> got = DecodeBits(c.lengths, k, c.bits, static_cast<int>(c.symbols.size()));
      for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(c.symbols[i], got[i].symbol) << c.bits << " symbol " << i << " k " << k;
        EXPECT_EQ(c.positions[i], got[i].bits_after) << c.bits << " symbol " << i << " k " << k;
      }
    }
  }
}

TEST(HuffmanCode, DegenerateCodesReadNoBits) {
  struct Case {
    Bytes lengths;
    int32_t symbol;
  };
  // One used symbol, or none at all (then symbol 0), yields a code of zero bits: five reads return
  // it and the position stays 0, whatever the bits are.
  const Case cases[] = {{{0, 0, 1, 0}, 2}, {{1}, 0}, {{0, 0, 0}, 0}};
  for (const Case& c : cases) {
    for (const std::string bits : {"1111111111111111", "0000000000000000"}) {
      for (const Decoded& d : DecodeBits(c.lengths, COMP_LOOKUP_BITS, bits, 5)) {
        EXPECT_EQ(c.symbol, d.symbol);
        EXPECT_EQ(0u, d.bits_after);
      }
    }
  }
}

TEST(HuffmanCode, LengthSetsThatMakeNoCodeAreBroken) {
  struct Case {
    Bytes lengths;
    TbDecodeCheck check;
  };
  // The first three have Kraft sums 3/2, 3/4 and 3/4, and {1, 1, 1, 1} sums to 2. A single code
  // must have length 1, and 32 is above the longest allowed.
  const Case cases[] = {
      {{1, 1, 1}, TB_CHECK_CODE_UNPAIRED},    // more than complete
      {{2, 2, 2}, TB_CHECK_CODE_UNPAIRED},    // less than complete
      {{1, 2}, TB_CHECK_CODE_UNPAIRED},       // less than complete
      {{1, 1, 1, 1}, TB_CHECK_CODE_SUM},      // pairs up, but two roots
      {{0, 2, 0}, TB_CHECK_SINGLE_CODE_LENGTH},
      {{0, 32, 0}, TB_CHECK_LENGTH_ABOVE_MAX},
      {{1, 1, 32}, TB_CHECK_LENGTH_ABOVE_MAX},
  };
  for (const Case& c : cases) {
    std::vector<int16_t> table(HuffmanTableSize(static_cast<int32_t>(c.lengths.size()), COMP_LOOKUP_BITS));
    const TbDecodeError e = HuffmanBuildTable(table.data(), c.lengths.data(), static_cast<int32_t>(c.lengths.size()),
                                              COMP_LOOKUP_BITS);
    EXPECT_EQ(TbError(c.check, TB_FILE_BROKEN), e) << testing::PrintToString(c.lengths);
  }
}

// Lengths of a code whose deepest codes reach max_length: Fibonacci
// frequencies make the most lopsided tree.
Bytes LopsidedLengths(int symbols, int max_length) {
  // Fibonacci weights build a chain. For {1, 1, 2, 3}, merging 1+1, then 2+2, then 3+4 leaves
  // symbols 0 and 1 at depth 3, symbol 2 at depth 2 and symbol 3 at depth 1, so max_length + 1
  // weights reach depth max_length.
  std::vector<uint64_t> freq(symbols, 0);
  uint64_t a = 1, b = 1;
  for (int i = 0; i < max_length + 1 && i < symbols; ++i) {
    freq[i] = a;
    const uint64_t c = a + b;
    a = b;
    b = c;
  }
  return tbw::LimitedHuffmanLengths(freq, HUFFMAN_MAX_LENGTH);
}

TEST(HuffmanCode, CodesLongerThanTheLookupDecodeThroughTheTree) {
  std::mt19937 rng(11);
  const std::vector<Bytes> codes = {
      LopsidedLengths(COMP_SYMBOL_COUNT, HUFFMAN_MAX_LENGTH),
      LopsidedLengths(COMP_SYMBOL_COUNT, 20),
      tbw::LimitedHuffmanLengths([&] {
        // Many symbols in the long range, mixed with short ones.
        std::vector<uint64_t> f(COMP_SYMBOL_COUNT);
        // Symbols with i % 7 == 0 weigh 1 and the rest below 40 weigh 2^20, so the weight-1
        // symbols are pushed toward the 18-bit limit.
        for (int i = 0; i < COMP_SYMBOL_COUNT; ++i) f[i] = i % 7 == 0 ? 1 : (i < 40 ? 1u << 20 : 3);
        return f;
      }(), 18),
  };
  for (const Bytes& lengths : codes) {
    const int longest = *std::max_element(lengths.begin(), lengths.end());
    // Without a code longer than the lookup, this test would never reach the slow path it is meant
    // to test.
    ASSERT_GT(longest, COMP_LOOKUP_BITS);
    const tbw::SymbolCode code(lengths);
    std::vector<int> used;
    for (int s = 0; s < COMP_SYMBOL_COUNT; ++s) {
      if (lengths[s]) used.push_back(s);
    }
    // Every symbol once, the longest ones included, then a random mix.
    std::vector<int> message = used;
    // The message holds each used symbol once and then 2000 random ones; ends keeps the writer's
    // bit count after each, so the reader is checked symbol by symbol.
    for (int i = 0; i < 2000; ++i) message.push_back(used[rng() % used.size()]);
    BitWriter w;
    std::vector<uint64_t> ends;
    for (int s : message) {
      code.Write(w, s);
      ends.push_back(w.BitCount());
    }
    std::vector<int16_t> table(COMP_DECODE_TABLE_SIZE);
    ASSERT_EQ(0, HuffmanBuildTable(table.data(), lengths.data(), COMP_SYMBOL_COUNT, COMP_LOOKUP_BITS));
    const Bytes data = w.Data();
    HuffmanReader r;
    HuffmanReaderStart(r, data.data(), static_cast<uint32_t>(data.size()), 0);
    for (size_t i = 0; i < message.size(); ++i) {
      ASSERT_EQ(message[i], HuffmanReadSymbol(r, table.data(), COMP_LOOKUP_BITS)) << "at " << i << " longest " << longest;
      ASSERT_EQ(ends[i], HuffmanBitPosition(r));
    }
  }
}

TEST(HuffmanReader, ReadsWideFieldsAcrossRefills) {
  BitWriter w;
  const uint32_t values[] = {0x5, 0x1FFFF, 0x0, 0xFFFFFFFFu, 0x12345678u, 0x3};
  const int widths[] = {3, 17, 1, 32, 31, 2};
  // Width 32 is masked separately because 1u << 32 is undefined in C++; the 17-, 32- and 31-bit
  // fields straddle byte boundaries, 86 bits in all.
  for (int i = 0; i < 6; ++i) w.Put(values[i] & (widths[i] == 32 ? 0xFFFFFFFFu : (1u << widths[i]) - 1), widths[i]);
  const Bytes data = w.Data();
  HuffmanReader r;
  HuffmanReaderStart(r, data.data(), static_cast<uint32_t>(data.size()), 0);
  uint64_t at = 0;
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(values[i] & (widths[i] == 32 ? 0xFFFFFFFFu : (1u << widths[i]) - 1), HuffmanReadBits(r, widths[i]));
    at += widths[i];
    EXPECT_EQ(at, HuffmanBitPosition(r));
  }
  // Past the area the reader sees zeros and counts on.
  EXPECT_EQ(0u, HuffmanReadBits(r, 32));
  EXPECT_EQ(at + 32, HuffmanBitPosition(r));
}

TEST(CodeLengthList, PlainFormOfFiveSymbols) {
  BitWriter w;
  // The groups add up to 1 + 5 + 3 + 3 + 4 + 3 = 19 bits, the position expected after the list;
  // the 9s filled in beforehand show that every entry is written.
  w.Bits("0" "00011" "101" "000" "0010" "111");
  const Bytes data = w.Data();
  HuffmanReader r;
  HuffmanReaderStart(r, data.data(), static_cast<uint32_t>(data.size()), 0);
  uint8_t lengths[5] = {9, 9, 9, 9, 9};
  ASSERT_EQ(0, HuffmanReadLengths(r, lengths, 5));
  EXPECT_EQ((Bytes{5, 0, 0, 0, 7}), Bytes(lengths, lengths + 5));
  EXPECT_EQ(19u, HuffmanBitPosition(r));
}

TEST(CodeLengthList, FlagOneSetsEveryLengthToZero) {
  for (int32_t s : {5, COMP_SYMBOL_COUNT}) {
    // The leading 1 bit of 0x80 is the flag. Position 1 shows that no bit after it is read, and
    // the 7s filled in beforehand show that the zeros come from the reader.
    const Bytes data = {0x80, 0xFF, 0xFF, 0xFF};
    HuffmanReader r;
    HuffmanReaderStart(r, data.data(), static_cast<uint32_t>(data.size()), 0);
    Bytes lengths(s, 7);
    ASSERT_EQ(0, HuffmanReadLengths(r, lengths.data(), s));
    EXPECT_TRUE(std::all_of(lengths.begin(), lengths.end(), [](uint8_t l) { return l == 0; }));
    EXPECT_EQ(1u, HuffmanBitPosition(r));
  }
}

// Lists written by the writer in both forms read back as written, and the
// reader stops where the writer stopped.
TEST(CodeLengthList, ReadsBackWhatTheWriterWrote) {
  std::mt19937 rng(5);
  for (int32_t s : {2, 5, 64, 128, 129, COMP_SYMBOL_COUNT}) {
    for (int trial = 0; trial < 30; ++trial) {
      std::vector<uint64_t> freq(s, 0);
      const int shape = trial % 3;
      for (int32_t i = 0; i < s; ++i) {
        if (shape == 0) freq[i] = rng() % 4 == 0 ? 0 : 1 + rng() % 1000;  // scattered gaps
        if (shape == 1) freq[i] = i < s / 3 ? uint64_t{1} << (rng() % 30) : 0;  // one long run of zeros
        if (shape == 2) freq[i] = (i / 50) % 2 ? 0 : 1 + (i % 3);  // runs of equal lengths
      }
      const Bytes lengths = tbw::LimitedHuffmanLengths(freq, HUFFMAN_MAX_LENGTH);
      BitWriter w;
      tbw::WriteCodeLengths(w, lengths);
      // Six known bits after the list test that the reader stops exactly where the writer stopped:
      // the position must be BitCount - 6, and the next six bits must read 0x2A.
      w.Put(0x2A, 6);  // what follows the list
      const Bytes data = w.Data();
      HuffmanReader r;
      HuffmanReaderStart(r, data.data(), static_cast<uint32_t>(data.size()), 0);
      // Filled with 99 so that any entry the reader skips would show up in the comparison.
      Bytes got(s, 99);
      ASSERT_EQ(0, HuffmanReadLengths(r, got.data(), s)) << "s " << s << " trial " << trial;
      EXPECT_EQ(lengths, got) << "s " << s << " trial " << trial;
      EXPECT_EQ(w.BitCount() - 6, HuffmanBitPosition(r));
      EXPECT_EQ(0x2Au, HuffmanReadBits(r, 6));
    }
  }
}

TEST(CodeLengthList, MalformedListsAreBroken) {
  struct Case {
    const char* name;
    std::string bits;
    int32_t s;
    TbDecodeCheck check;
  };
  // In the second case the width field 00110 gives six-bit values, and 100000 then reads as 32,
  // the same length HuffmanBuildTable rejects as above the maximum.
  const Case cases[] = {
      {"plain width zero", "0" "00000" "1111111111", 5, TB_CHECK_ZERO_WIDTH},
      {"plain value above the longest code", "0" "00110" "100000", 5, TB_CHECK_LENGTH_ABOVE_MAX},
      {"plain zero run past the end", "0" "00010" "11" "00" "0100", 5, TB_CHECK_ZERO_RUN_PAST_END},
      {"nested width zero", "0" "0" "00000" "1111", COMP_SYMBOL_COUNT, TB_CHECK_ZERO_WIDTH},
  };
  for (const Case& c : cases) {
    BitWriter w;
    w.Bits(c.bits);
    const Bytes data = w.Data();
    HuffmanReader r;
    HuffmanReaderStart(r, data.data(), static_cast<uint32_t>(data.size()), 0);
    Bytes lengths(c.s);
    EXPECT_EQ(TbError(c.check, TB_FILE_BROKEN), HuffmanReadLengths(r, lengths.data(), c.s)) << c.name;
  }
}

TEST(CodeLengthList, RunsPastTheLastSymbolAreBroken) {
  // A list of 1024 equal lengths is one run; read as 1000 symbols it
  // passes the end. The same for a plain list's run of zeros.
  struct Case {
    Bytes lengths;
    int32_t read_as;
    TbDecodeCheck check;
  };
  const Bytes long_run(COMP_SYMBOL_COUNT, 10);
  const Case cases[] = {
      {long_run, 1000, TB_CHECK_RUN_PAST_END},
      {{1, 0, 0, 0, 1}, 3, TB_CHECK_ZERO_RUN_PAST_END},
  };
  for (const Case& c : cases) {
    BitWriter w;
    tbw::WriteCodeLengths(w, c.lengths);
    const Bytes data = w.Data();
    HuffmanReader r;
    HuffmanReaderStart(r, data.data(), static_cast<uint32_t>(data.size()), 0);
    // got is sized to read_as, so the reader is told fewer symbols than the writer wrote.
    Bytes got(c.read_as);
    EXPECT_EQ(TbError(c.check, TB_FILE_BROKEN), HuffmanReadLengths(r, got.data(), c.read_as));
  }
}

}  // namespace
