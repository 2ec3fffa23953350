// Compressed table files: the header and what the reader keeps of it.
//
// A compressed file holds a plain table's bytes in equal blocks (the last
// may be short), each compressed on its own so that a probe decodes one
// block. Integers are big-endian. In file order (CompHeader is the head):
//
//   banner          COMP_BANNER, zero-padded
//   header length   u32: the bytes before the first block
//   (unused)        two bytes
//   block bits      u8: log2 of the block size
//   distance count  u8, always COMP_DISTANCE_COUNT
//   block count     u32
//   magic           u32, COMP_MAGIC
//   block CRCs      a pair per block, of its decoded and its stored bytes;
//                   the reader skips them
//   bit fields      block bits wide each: every block's stored size, the
//                   last block's decoded size (a size of 0 means a full
//                   block), then the match distances (0 for a slot not used)
//   code lengths    the main code's list, from the next whole byte
//   header CRC      u32, the header's last bytes, over all before it
//   blocks          each block's stored bytes, in order
//
// A block stored at its decoded size is kept plain; the others are a bit
// stream of the file's one Huffman code (block_decoder.h).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "tablebase/compressed/decode_error.h"
#include "tablebase/compressed/huffman.h"

constexpr int32_t COMP_BANNER_SIZE = 64;
constexpr int32_t COMP_BANNER_TEXT_SIZE = 60;
// Our own format's banner: its text, then zeros to the banner's size.
constexpr char COMP_BANNER[COMP_BANNER_SIZE + 1] =
    "Vellora block-compressed endgame table, format 1            \0\0\0";

constexpr int32_t COMP_HEADER_FIXED_SIZE = 80;
constexpr int32_t COMP_MIN_HEADER_LENGTH = 84;
constexpr int32_t COMP_MAX_BLOCK_BITS = 16;
constexpr int32_t COMP_DISTANCE_COUNT = 24;
constexpr uint32_t COMP_MAGIC = 0x004001F5u;
constexpr int32_t COMP_BLOCK_CRC_BYTES = 8;
constexpr int32_t COMP_HEADER_CRC_BYTES = 4;

// The main code's symbols: every byte as a literal, then a match for each
// distance slot and length code.
constexpr int32_t COMP_SYMBOL_COUNT = 1024;
constexpr int32_t COMP_LITERAL_COUNT = 256;
constexpr int32_t COMP_LENGTH_CODES = 32;
constexpr int32_t COMP_LOOKUP_BITS = 13;
constexpr int32_t COMP_DECODE_TABLE_SIZE = HuffmanTableSize(COMP_SYMBOL_COUNT, COMP_LOOKUP_BITS);
static_assert(COMP_DECODE_TABLE_SIZE == 10240, "direct entries and tree cells of the main code");
static_assert(COMP_LITERAL_COUNT + COMP_DISTANCE_COUNT * COMP_LENGTH_CODES == COMP_SYMBOL_COUNT,
              "every symbol is a literal or a match");

static_assert(std::char_traits<char>::length(COMP_BANNER) == COMP_BANNER_TEXT_SIZE, "banner text fills its bytes");

// The fixed head of the file, its integers in host order.
struct CompHeader {
  uint8_t banner[COMP_BANNER_SIZE];
  uint32_t header_length;
  uint8_t unused[2];
  uint8_t block_bits;
  uint8_t distance_count;
  uint32_t block_count;
  uint32_t magic;
};
static_assert(sizeof(CompHeader) == COMP_HEADER_FIXED_SIZE, "the fields lie as in the file");
static_assert(offsetof(CompHeader, block_bits) == 70 && offsetof(CompHeader, magic) == 76, "file offsets");

// What the reader keeps of an open compressed file. One allocation holds the
// record and its offsets; free it with CompInfoFree.
struct TbCompInfo {
  int16_t decode_table[COMP_DECODE_TABLE_SIZE];
  int32_t distances[COMP_DISTANCE_COUNT];  // negated: output position to source
  uint32_t* block_offsets;                // block_count + 1 file offsets; the last ends the last block
  int32_t block_bits;
  int32_t block_size;
  int32_t last_block_size;
  int32_t block_count;
};
static_assert(sizeof(TbCompInfo) % alignof(uint32_t) == 0, "the offsets follow aligned");

// Parses and checks the header, reading on from where the file stands (its
// callers have it at offset zero). On success *out owns a new record; a
// failure leaves *out null and frees whatever it had taken. The file stays
// open.
TbDecodeError CompFileOpen(TbCompInfo** out, std::FILE* file);

void CompInfoFree(TbCompInfo* info);

// The length of the plain table that the file holds.
inline int32_t CompDecodedLength(const TbCompInfo& info) {
  return info.block_size * (info.block_count - 1) + info.last_block_size;
}
