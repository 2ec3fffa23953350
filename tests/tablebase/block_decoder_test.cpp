// Decoding blocks: hand-made blocks for the length codes and the ends of a
// block, wrong calls, hostile blocks, and random symbol streams against a
// byte-at-a-time model of the format.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "support/table_data.h"
#include "tablebase/comp_fixture.h"

namespace tbw {
namespace {

using BlockDecoderTest = CompFileTest;
using Distances = std::array<uint32_t, COMP_DISTANCE_COUNT>;

// A match's symbol number: literals take the first COMP_LITERAL_COUNT numbers, then each distance
// slot has COMP_LENGTH_CODES codes in a row. For example, slot 1 code 2 is COMP_LITERAL_COUNT +
// COMP_LENGTH_CODES + 2.
int MatchSymbol(int slot, int code) { return COMP_LITERAL_COUNT + slot * COMP_LENGTH_CODES + code; }

// One symbol of a hand-made block: a literal, or a match given by its
// length code and extra bits.
struct Op {
  int slot;  // -1: literal
  int code;
  // extra and extra_bits go to RawMatch unchanged. The cases below pair code 15 with 1 bit, 16
  // with 2, 17 with 3, 18 with 4 and 31 with 17, and codes up to 14 with none.
  uint32_t extra;
  int extra_bits;
  uint8_t literal;
};
// Slot -1 sends the op to WriteOps' literal branch, and CodeFor counts it under the byte itself.
Op Lit(char c) { return {-1, 0, 0, 0, static_cast<uint8_t>(c)}; }
// The defaults give a match whose code takes no extra bits.
Op Match(int slot, int code, uint32_t extra = 0, int bits = 0) { return {slot, code, extra, bits, 0}; }
std::vector<Op> Text(const std::string& s) {
  std::vector<Op> ops;
  for (char c : s) ops.push_back(Lit(c));
  return ops;
}
// The left operand is taken by value and appended to, so a case table can chain Text(...) + ops +
// Text(...) without changing any operand.
std::vector<Op> operator+(std::vector<Op> a, const std::vector<Op>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The lengths of a code for exactly the symbols that ops use.
Bytes CodeFor(const std::vector<Op>& ops) {
  std::vector<uint64_t> freq(COMP_SYMBOL_COUNT, 0);
  // The extra bits take no part in the code: only slot and length code pick the symbol, so two
  // matches that differ only in extra count as one symbol.
  for (const Op& op : ops) ++freq[op.slot < 0 ? op.literal : MatchSymbol(op.slot, op.code)];
  return LimitedHuffmanLengths(freq, HUFFMAN_MAX_LENGTH);
}

// The code must give a length to every symbol ops uses. CodeFor's code does so for its own ops,
// and the random test builds one code from all blocks' ops.
Bytes WriteOps(const SymbolCode& code, const std::vector<Op>& ops) {
  BlockWriter w(code);
  for (const Op& op : ops) {
    if (op.slot < 0) {
      w.Literal(op.literal);
    } else {
      w.RawMatch(op.slot, op.code, op.extra, op.extra_bits);
    }
  }
  return w.Finish();
}

// A file of one coded block.
Bytes OneBlockFile(const Distances& distances, const std::vector<Op>& ops, uint32_t decoded_size) {
  CompParts p;
  p.distances = distances;
  // Each file gets its own code, built from just these ops. decoded_size is how many bytes the
  // only block decodes to: for the case "code 0 copies one" it is 4, for xy, x and Q.
  p.lengths = CodeFor(ops);
  p.stored = {WriteOps(SymbolCode(p.lengths), ops)};
  p.last_decoded_size = decoded_size;
  return BuildCompFile(p);
}

Distances Slots(std::initializer_list<uint32_t> d) {
  // Slots not given stay 0. The random test never matches through a 0 slot, and the hostile case
  // "unused slot" matches through slot 3 of Slots({1}) to get a distance error.
  Distances a{};
  std::copy(d.begin(), d.end(), a.begin());
  return a;
}

// The first n characters of s repeated.
std::string Repeat(const std::string& s, size_t n) {
  std::string r;
  while (r.size() < n) r += s;
  // For example, Repeat("abc", 7) gives abcabca.
  return r.substr(0, n);
}

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string AsText(const Bytes& b) { return std::string(b.begin(), b.end()); }

TEST_F(BlockDecoderTest, StoredBlocksAreCopied) {
  // A whole block and a short last one, both kept as they are.
  CompParts p;
  // Two symbols of length 1 make a complete code for the header, though neither block is coded
  // with it.
  p.lengths['a'] = p.lengths['b'] = 1;
  // Random bytes don't shrink. Each stored size equals its decoded size, TEST_BLOCK_SIZE and then
  // 2000, so the decoder copies both blocks.
  p.stored = {RandomBytes(TEST_BLOCK_SIZE, 4), RandomBytes(2000, 5)};
  p.last_decoded_size = 2000;
  const Bytes file = BuildCompFile(p);
  Bytes got;
  ASSERT_TRUE(DecodeAll(file, &got));
  EXPECT_EQ(p.stored[0] + p.stored[1], got);
}

struct MatchCase {
  const char* name;
  Distances distances;
  std::vector<Op> ops;
  std::string expected;
};

TEST_F(BlockDecoderTest, MatchesFollowTheirLengthCodes) {
  const std::string az = "abcdefghijklmnopqrstuvwxyz";
  // The expected strings give each code's length: codes 0 to 14 count code+1 bytes, though the
  // short ones write four (code 2 after abcd writes abca, and X then lands on the last a). Code 15
  // is 16 plus one extra bit, 16 is 18 plus two, 17 is 22 plus three, and 18 is 30 plus four. So
  // code 18 with 5 copies 35 bytes: twenty, then fifteen more over the bytes it just wrote.
  const MatchCase cases[] = {
      {"distance 1, code 5: six more", Slots({1}), Text("A") + std::vector<Op>{Match(0, 5)}, "AAAAAAA"},
      {"code 2 writes four, next symbol lands on the fourth", Slots({7, 4}),
       Text("abcd") + std::vector<Op>{Match(1, 2)} + Text("X"), "abcdabcX"},
      {"code 0 copies one", Slots({2}), Text("xy") + std::vector<Op>{Match(0, 0)} + Text("Q"), "xyxQ"},
      {"code 3 over a shorter distance repeats", Slots({2}), Text("xy") + std::vector<Op>{Match(0, 3)} + Text("Q"),
       "xyxyxyQ"},
      {"code 14, the longest plain length", Slots({3}), Text("abc") + std::vector<Op>{Match(0, 14)} + Text("Q"),
       "abc" + Repeat("abc", 15) + "Q"},
      {"code 15 with 0 gives 16", Slots({1}), Text("z") + std::vector<Op>{Match(0, 15, 0, 1)} + Text("Q"),
       std::string(17, 'z') + "Q"},
      {"code 15 with 1 gives 17", Slots({1}), Text("z") + std::vector<Op>{Match(0, 15, 1, 1)} + Text("Q"),
       std::string(18, 'z') + "Q"},
      {"code 16 with 00 gives 18", Slots({1}), Text("z") + std::vector<Op>{Match(0, 16, 0, 2)} + Text("Q"),
       std::string(19, 'z') + "Q"},
      {"code 16 with 11 gives 21", Slots({1}), Text("z") + std::vector<Op>{Match(0, 16, 3, 2)} + Text("Q"),
       std::string(22, 'z') + "Q"},
      {"code 17 with 000 gives 22", Slots({1}), Text("z") + std::vector<Op>{Match(0, 17, 0, 3)} + Text("Q"),
       std::string(23, 'z') + "Q"},
      {"distance of whole steps", Slots({5, 20}),
       Text(az.substr(0, 20)) + std::vector<Op>{Match(1, 16, 2, 2)} + Text("Q"),
       az.substr(0, 20) + az.substr(0, 20) + "Q"},
      {"whole steps overlapping themselves", Slots({5, 20}),
       Text(az.substr(0, 20)) + std::vector<Op>{Match(1, 18, 5, 4)} + Text("Q"),
       az.substr(0, 20) + az.substr(0, 20) + az.substr(0, 15) + "Q"},
      {"short distance over a long length", Slots({3}),
       Text("abc") + std::vector<Op>{Match(0, 17, 7, 3)} + Text("Q"),
       "abc" + Repeat("abc", 29) + "Q"},
  };
  for (const MatchCase& c : cases) {
    Bytes got;
    // The decoded size is the expected length, so the trailing Q is the block's last byte, and
    // anything a short copy writes past it falls outside the compared text.
    ASSERT_TRUE(DecodeAll(OneBlockFile(c.distances, c.ops, static_cast<uint32_t>(c.expected.size())), &got))
        << c.name;
    EXPECT_EQ(c.expected, AsText(got)) << c.name;
  }
}

TEST_F(BlockDecoderTest, ShortMatchAtTheEndWritesItsFourBytes) {
  const std::vector<Op> ops = Text("abcd") + std::vector<Op>{Match(0, 2)};
  CompInfoPtr info;
  // The block decodes to 7 bytes, but code 2 still writes all four of its bytes. The eighth byte
  // is checked to show that, and the ninth to show nothing goes further.
  ASSERT_EQ(0, Open(OneBlockFile(Slots({4}), ops, 7), &info));
  Chunk chunk;
  ASSERT_EQ(0, Decode(info.get(), 0, chunk));
  EXPECT_EQ("abcdabcd", std::string(chunk.memory.begin(), chunk.memory.begin() + 8));
  EXPECT_EQ(GUARD_BYTE, chunk.memory[8]);
}

TEST_F(BlockDecoderTest, LongMatchesStopAtTheEndOfTheBlock) {
  // A match far longer than the block's rest, over a short and a long
  // distance: the output ends at the block's end, and nothing lands past
  // the bytes that short copies may overrun.
  for (uint32_t distance : {1u, 3u, 40u}) {
    std::vector<Op> ops;
    for (uint32_t i = 0; i < distance; ++i) ops.push_back(Lit(static_cast<char>('a' + i % 26)));
    // Code 31 with all 17 extra bits set is the largest length these tests use, far past the
    // block's 8192 bytes.
    ops.push_back(Match(0, 31, 0x1FFFF, 17));
    CompInfoPtr info;
    ASSERT_EQ(0, Open(OneBlockFile(Slots({distance}), ops, TEST_BLOCK_SIZE), &info));
    Chunk chunk;
    ASSERT_EQ(0, Decode(info.get(), 0, chunk));
    for (int i = 0; i < TEST_BLOCK_SIZE; ++i) {
      // The literals are 'a' + i % 26 for i below distance, and the match repeats them with period
      // distance. With 40, the letters run a to z, then a to n, and start again.
      ASSERT_EQ('a' + static_cast<int>(i % distance) % 26, chunk.memory[i]) << distance << " at " << i;
    }
    // Bytes from the block's end up to BLOCK_OUTPUT_OVERRUN past it may be written; from there on,
    // the guard must hold.
    for (size_t i = TEST_BLOCK_SIZE + BLOCK_OUTPUT_OVERRUN; i < chunk.memory.size(); ++i) {
      ASSERT_EQ(GUARD_BYTE, chunk.memory[i]) << distance << " at " << i;
    }
  }
}

TEST_F(BlockDecoderTest, AShorterRunDecodesThePrefix) {
  const std::string text = "the quick brown fox";
  CompInfoPtr info;
  ASSERT_EQ(0, Open(OneBlockFile(Slots({}), Text(text), static_cast<uint32_t>(text.size())), &info));
  Chunk chunk;
  // The steps Decode takes, done by hand: allocate, reset onto the chunk's buffer, load block 0,
  // then run only 9 of its 19 bytes. The fixture's decoder_ takes ownership of d.
  TbBlockDecoder* d = nullptr;
  ASSERT_EQ(0, BlockDecoderAlloc(&d, TEST_BLOCK_SIZE));
  decoder_.reset(d);
  ASSERT_EQ(0, BlockDecoderReset(d, TEST_BLOCK_SIZE, chunk.data()));
  ASSERT_EQ(0, BlockDecoderLoad(d, info.get(), file_.get(), 0));
  ASSERT_EQ(0, BlockDecoderRun(d, info.get(), 9));
  EXPECT_EQ("the quick", std::string(chunk.memory.begin(), chunk.memory.begin() + 9));
  // The write position stops exactly at the requested length.
  EXPECT_EQ(d->out + 9, d->write_pos);
}

TEST_F(BlockDecoderTest, BlockOf8191StoredBytesStaysInsideTheInput) {
  // Literal 0 has a 7-bit code, 1..253 8-bit codes, 254 and 255 9-bit
  // codes: eight 0s among 8192 literals save the one byte.
  CompParts p;
  p.lengths[0] = 7;
  for (int s = 1; s <= 253; ++s) p.lengths[s] = 8;
  p.lengths[254] = p.lengths[255] = 9;
  const SymbolCode code(p.lengths);
  Bytes plain(TEST_BLOCK_SIZE);
  // Eight 0s at 7 bits and 8184 symbols of 8 bits come to 56 + 65472 = 65528 bits, or 8191 bytes.
  // That is one under the block size, so the block is decoded, and its stream ends on the input's
  // last byte.
  for (int i = 0; i < TEST_BLOCK_SIZE; ++i) plain[i] = static_cast<uint8_t>(i < 8 ? 0 : 1 + i % 253);
  std::vector<Op> ops;
  for (uint8_t b : plain) ops.push_back(Lit(static_cast<char>(b)));
  p.stored = {WriteOps(code, ops)};
  ASSERT_EQ(8191u, p.stored[0].size());
  p.last_decoded_size = TEST_BLOCK_SIZE;
  Bytes got;
  ASSERT_TRUE(DecodeAll(BuildCompFile(p), &got));
  EXPECT_EQ(plain, got);
}

TEST_F(BlockDecoderTest, OneSymbolCodeFillsABlockFromOneByte) {
  CompInfoPtr info;
  ASSERT_EQ(0, Open(OneBlockFile(Slots({}), Text("x"), TEST_BLOCK_SIZE), &info));
  // A code for one used symbol still needs a byte of stream in the block, and that one byte
  // decodes to the whole block of 'x'.
  EXPECT_EQ(1u, info->block_offsets[1] - info->block_offsets[0]);
  Chunk chunk;
  ASSERT_EQ(0, Decode(info.get(), 0, chunk));
  EXPECT_TRUE(std::all_of(chunk.memory.begin(), chunk.memory.begin() + TEST_BLOCK_SIZE, [](uint8_t b) { return b == 'x'; }));
}

TEST_F(BlockDecoderTest, WrongCallsAreRefused) {
  const Bytes file = CompressTable(TableLikeBytes(3 * TEST_BLOCK_SIZE, 2));
  CompInfoPtr info;
  ASSERT_EQ(0, Open(file, &info));
  Chunk chunk;
  TbBlockDecoder* raw = nullptr;
  ASSERT_EQ(0, BlockDecoderAlloc(&raw, TEST_BLOCK_SIZE));
  DecoderPtr d(raw);
  // Each refusal has kind TB_WRONG_CALL, paired with the check that caught it.
  auto wrong = [](TbDecodeCheck check) { return TbError(check, TB_WRONG_CALL); };

  EXPECT_EQ(wrong(TB_CHECK_DECODER_SIZE), BlockDecoderAlloc(nullptr, TEST_BLOCK_SIZE));
  EXPECT_EQ(wrong(TB_CHECK_DECODER_SIZE), BlockDecoderAlloc(&raw, 0));
  EXPECT_EQ(wrong(TB_CHECK_NO_DECODER), BlockDecoderReset(nullptr, TEST_BLOCK_SIZE, chunk.data()));
  EXPECT_EQ(wrong(TB_CHECK_NO_DECODER), BlockDecoderLoad(nullptr, info.get(), file_.get(), 0));
  EXPECT_EQ(wrong(TB_CHECK_NO_DECODER), BlockDecoderRun(nullptr, info.get(), 1));

  // Freshly allocated: no output yet, so no block fits.
  EXPECT_EQ(wrong(TB_CHECK_BLOCK_TOO_LARGE), BlockDecoderLoad(d.get(), info.get(), file_.get(), 0));
  ASSERT_EQ(0, BlockDecoderReset(d.get(), TEST_BLOCK_SIZE, chunk.data()));
  EXPECT_EQ(wrong(TB_CHECK_NOT_LOADED), BlockDecoderRun(d.get(), info.get(), TEST_BLOCK_SIZE));
  EXPECT_EQ(wrong(TB_CHECK_NO_INFO), BlockDecoderLoad(d.get(), nullptr, file_.get(), 0));
  // The file has three blocks, so only numbers 0 to 2 load. Values with the top bit set are
  // refused too.
  for (uint32_t b : {3u, 4u, 0x80000000u, 0xFFFFFFFFu}) {
    EXPECT_EQ(wrong(TB_CHECK_BLOCK_NUMBER), BlockDecoderLoad(d.get(), info.get(), file_.get(), b)) << b;
  }
  ASSERT_EQ(0, BlockDecoderLoad(d.get(), info.get(), file_.get(), 2));
  // A run must ask for 1 to TEST_BLOCK_SIZE bytes.
  for (int32_t length : {0, -1, TEST_BLOCK_SIZE + 1, INT32_MIN}) {
    EXPECT_EQ(wrong(TB_CHECK_RUN_LENGTH), BlockDecoderRun(d.get(), info.get(), length)) << length;
  }
  // Clearing magic makes the decoder unrecognized to both Run and Load.
  d->magic = 0;
  EXPECT_EQ(wrong(TB_CHECK_NOT_STAMPED), BlockDecoderRun(d.get(), info.get(), TEST_BLOCK_SIZE));
  EXPECT_EQ(wrong(TB_CHECK_NOT_STAMPED), BlockDecoderLoad(d.get(), info.get(), file_.get(), 0));
  // Reset stamps it again and forgets the block.
  ASSERT_EQ(0, BlockDecoderReset(d.get(), TEST_BLOCK_SIZE, chunk.data()));
  EXPECT_EQ(-1, d->block);
  EXPECT_EQ(wrong(TB_CHECK_NOT_LOADED), BlockDecoderRun(d.get(), info.get(), TEST_BLOCK_SIZE));
}

TEST_F(BlockDecoderTest, ReadFailuresAreReadErrors) {
  // Stored blocks, so that the file is larger than its stream's buffer.
  const Bytes file = CompressTable(RandomBytes(3 * TEST_BLOCK_SIZE, 2));
  CompInfoPtr info;
  ASSERT_EQ(0, Open(file, &info));
  // The file shrinks after its header was read.
  ASSERT_EQ(0, truncate(Write(file).c_str(), info->block_offsets[2] + 1));
  Chunk chunk;
  EXPECT_EQ(0, Decode(info.get(), 1, chunk));
  EXPECT_EQ(TbError(TB_CHECK_BLOCK_READ, TB_READ_ERROR), Decode(info.get(), 2, chunk));
}

struct HostileCase {
  const char* name;
  Distances distances;
  std::vector<Op> ops;
  uint32_t decoded_size;
  TbDecodeError expected;
};

TEST_F(BlockDecoderTest, BlocksThatLeaveTheirBuffersAreBroken) {
  const TbDecodeError before_start = TbError(TB_CHECK_MATCH_DISTANCE, TB_FILE_BROKEN);
  const TbDecodeError overrun = TbError(TB_CHECK_STREAM_OVERRUN, TB_FILE_BROKEN);
  // Two one-bit literals: a block of 8192 needs 1024 bytes.
  std::vector<Op> halfway;
  // 4000 one-bit literals fill 500 bytes, but 8192 decoded bytes need 1024, so the stream runs out
  // halfway through the block.
  for (int i = 0; i < 4000; ++i) halfway.push_back(Lit(i % 3 ? 'a' : 'b'));
  const HostileCase cases[] = {
      {"match first", Slots({1}), {Match(0, 5), Lit('a')}, 10, before_start},
      {"match back past the start", Slots({1, 5}), Text("abc") + std::vector<Op>{Match(1, 9)}, 20, before_start},
      {"short match back past the start", Slots({4}), Text("abc") + std::vector<Op>{Match(0, 1)}, 20, before_start},
      {"unused slot", Slots({1}), Text("abc") + std::vector<Op>{Match(3, 6)}, 20, before_start},
      {"stream ends halfway", Slots({}), halfway, TEST_BLOCK_SIZE, overrun},
      {"stream ends one literal early", Slots({}), Text("abababababababab"), 17, overrun},
  };
  for (const HostileCase& c : cases) {
    CompInfoPtr info;
    ASSERT_EQ(0, Open(OneBlockFile(c.distances, c.ops, c.decoded_size), &info)) << c.name;
    Chunk chunk;
    EXPECT_EQ(c.expected, Decode(info.get(), 0, chunk)) << c.name;
    // Even a refused block must leave the bytes past the chunk's buffer untouched.
    EXPECT_TRUE(chunk.GuardIntact()) << c.name;
  }
}

// A random block and the bytes it stands for, decoded by a model that copies
// one byte at a time; distances and lengths of every kind.
struct RandomBlock {
  std::vector<Op> ops;
  Bytes plain;
};

RandomBlock MakeRandomBlock(std::mt19937& rng, const Distances& dist, int size) {
  RandomBlock r;
  while (static_cast<int>(r.plain.size()) < size) {
    const int pos = static_cast<int>(r.plain.size());
    const int slot = static_cast<int>(rng() % COMP_DISTANCE_COUNT);
    // A literal is written when a third of the time says so, when the slot is unused (0), or when
    // its distance reaches before the block's start. Seven literals in eight come from a to f, so
    // later matches find repeats.
    if (rng() % 3 == 0 || dist[slot] == 0 || static_cast<int>(dist[slot]) > pos) {
      const uint8_t b = static_cast<uint8_t>(rng() % 8 ? 'a' + rng() % 6 : rng());
      r.ops.push_back(Lit(static_cast<char>(b)));
      r.plain.push_back(b);
      continue;
    }
    const int room = size - pos;
    int length;
    // The four classes aim at the short codes (1 to 4), the middle codes (5 to 16), the lengths
    // with a few extra bits (17 to 116), and long lengths up to 3000.
    switch (rng() % 4) {
      case 0: length = 1 + static_cast<int>(rng() % 4); break;
      case 1: length = 5 + static_cast<int>(rng() % 12); break;
      case 2: length = 17 + static_cast<int>(rng() % 100); break;
      default: length = 1 + static_cast<int>(rng() % 3000); break;
    }
    // Clamping to the room left makes every block end exactly at size.
    length = std::min(length, room);
    // Short codes copy four bytes: only the first length count.
    const MatchLength m = EncodeMatchLength(length);
    r.ops.push_back(Match(slot, m.code, m.extra, m.extra_bits));
    // The model copies one byte at a time, reading bytes pushed earlier in this loop. A distance
    // shorter than the length repeats its bytes, as the decoder must.
    for (int i = 0; i < length; ++i) r.plain.push_back(r.plain[pos + i - dist[slot]]);
  }
  return r;
}

TEST_F(BlockDecoderTest, RandomSymbolStreamsDecodeAsTheModelSays) {
  // A fixed seed makes every trial repeat from run to run.
  std::mt19937 rng(21);
  for (int trial = 0; trial < 20; ++trial) {
    Distances dist{};
    for (int s = 0; s < COMP_DISTANCE_COUNT; ++s) {
      // Slots 0 to 7 get distances 1 to 8, slots 8 to 13 get random distances up to 64, slots 14
      // to 19 up to 8191, and slots from 20 on stay 0 and are never used.
      dist[s] = s < 8 ? s + 1 : (s < 20 ? 1 + rng() % (s < 14 ? 64 : 8191) : 0);
    }
    const int blocks = 1 + static_cast<int>(rng() % 4);
    // The last block has 1 to TEST_BLOCK_SIZE bytes. Every block before it is full.
    const int last = 1 + static_cast<int>(rng() % TEST_BLOCK_SIZE);
    std::vector<RandomBlock> made;
    std::vector<Op> all;
    for (int b = 0; b < blocks; ++b) {
      made.push_back(MakeRandomBlock(rng, dist, b + 1 < blocks ? TEST_BLOCK_SIZE : last));
      all.insert(all.end(), made.back().ops.begin(), made.back().ops.end());
    }
    CompParts p;
    p.distances = dist;
    // A file has one code, so it is built from the ops of all blocks.
    p.lengths = CodeFor(all);
    const SymbolCode code(p.lengths);
    Bytes plain;
    for (const RandomBlock& b : made) {
      p.stored.push_back(WriteOps(code, b.ops));
      // A block that happens not to shrink is stored instead.
      if (p.stored.back().size() >= b.plain.size()) p.stored.back() = b.plain;
      plain.insert(plain.end(), b.plain.begin(), b.plain.end());
    }
    p.last_decoded_size = static_cast<uint32_t>(last);
    Bytes got;
    ASSERT_TRUE(DecodeAll(BuildCompFile(p), &got)) << trial;
    ASSERT_EQ(plain, got) << trial;
  }
}

TEST_F(BlockDecoderTest, GarbageBlocksNeverLeaveTheirBuffers) {
  // The code and distances of a real file, then random stored bytes.
  const Bytes plain = TableLikeBytes(4 * TEST_BLOCK_SIZE, 8);
  const Bytes real = CompressTable(plain);
  const CompLayout layout = LayoutOf(real);
  CompParts p;
  p.distances = ChooseDistances(plain, 13);
  HuffmanReader r;
  // The code lengths come from the real file's header, read up to just before its CRC bytes.
  HuffmanReaderStart(r, real.data(), layout.header_length - COMP_HEADER_CRC_BYTES, layout.list_at);
  ASSERT_EQ(0, HuffmanReadLengths(r, p.lengths.data(), COMP_SYMBOL_COUNT));
  std::mt19937 rng(99);
  int broken = 0;
  for (int trial = 0; trial < 300; ++trial) {
    // Each trial has 1 to TEST_BLOCK_SIZE bytes of noise, seeded by the trial number.
    p.stored = {RandomBytes(1 + rng() % TEST_BLOCK_SIZE, static_cast<uint32_t>(trial))};
    const uint32_t size = static_cast<uint32_t>(p.stored[0].size());
    p.last_decoded_size = 1 + rng() % TEST_BLOCK_SIZE;
    // A decoded size equal to the stored size would just copy the bytes. Moving it one away forces
    // decoding: 8192 becomes 8191, and 100 becomes 101.
    if (p.last_decoded_size == size) p.last_decoded_size = size == TEST_BLOCK_SIZE ? size - 1 : size + 1;
    CompInfoPtr info;
    ASSERT_EQ(0, Open(BuildCompFile(p), &info));
    Chunk chunk;
    const TbDecodeError e = Decode(info.get(), 0, chunk);
    // Noise may decode by chance, but any failure must be a broken file, never another kind of
    // error.
    EXPECT_TRUE(e == 0 || TbErrorKind(e) == TB_FILE_BROKEN) << e;
    EXPECT_TRUE(chunk.GuardIntact());
    broken += e != 0;
  }
  // At least one trial must fail, or the checks above would hold without being tested.
  EXPECT_GT(broken, 0);
}

}  // namespace
}  // namespace tbw
