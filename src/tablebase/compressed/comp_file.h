// Compressed table files: the header and what the reader keeps of it.
//
// A compressed file holds the bytes of a plain table cut into blocks of
// 2^e bytes, each compressed by itself. All integers are big-endian.
//
//   banner          64 bytes, kCompBanner
//   header length H u32, bytes before the first block
//   (unused)        2 bytes
//   block bits e    u8
//   distance count  u8, always kCompDistanceCount
//   block count n   u32
//   magic           u32, kCompMagic
//   block CRC pairs 8n bytes, per block the CRC of its decoded and of its
//                   stored bytes (not read)
//   bit fields      n + 1 sizes and the match distances, e bits each: the
//                   stored size of every block, then the decoded size of the
//                   last one (0 stands for 2^e); a distance of 0 is unused
//   code lengths    the list of the main code, from the next whole byte
//   header CRC      u32 at H - 4, over bytes 0 .. H - 5
//   blocks          stored bytes of block 0, 1, ... from H on
//
// A block whose stored size equals its decoded size is kept as it is; the
// others are a bit stream of the file's one Huffman code (block_decoder.h).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "tablebase/compressed/decode_error.h"
#include "tablebase/compressed/huffman.h"

constexpr int32_t kCompBannerSize = 64;
constexpr int32_t kCompBannerTextSize = 60;
// Our own format's banner: 60 text bytes, then zeros to 64.
constexpr char kCompBanner[kCompBannerSize + 1] =
    "Vellora block-compressed endgame table, format 1            \0\0\0";

constexpr int32_t kCompHeaderFixedSize = 80;
constexpr int32_t kCompMinHeaderLength = 84;
constexpr int32_t kCompMaxBlockBits = 16;
constexpr int32_t kCompDistanceCount = 24;
constexpr uint32_t kCompMagic = 0x004001F5u;
constexpr int32_t kCompBlockCrcBytes = 8;
constexpr int32_t kCompHeaderCrcBytes = 4;

// The main code: 256 literals and 768 matches (24 slots of 32 length codes).
constexpr int32_t kCompSymbolCount = 1024;
constexpr int32_t kCompLiteralCount = 256;
constexpr int32_t kCompLengthCodes = 32;
constexpr int32_t kCompLookupBits = 13;
constexpr int32_t kCompDecodeTableSize = HuffmanTableSize(kCompSymbolCount, kCompLookupBits);
static_assert(kCompDecodeTableSize == 10240, "direct entries and tree cells of the main code");
static_assert(kCompLiteralCount + kCompDistanceCount * kCompLengthCodes == kCompSymbolCount,
              "every symbol is a literal or a match");

static_assert(std::char_traits<char>::length(kCompBanner) == kCompBannerTextSize, "banner text fills its bytes");

// The fixed head of the file, its integers in host order.
struct CompHeader {
  uint8_t banner[kCompBannerSize];
  uint32_t header_length;
  uint8_t unused[2];
  uint8_t block_bits;
  uint8_t distance_count;
  uint32_t block_count;
  uint32_t magic;
};
static_assert(sizeof(CompHeader) == kCompHeaderFixedSize, "the fields lie as in the file");
static_assert(offsetof(CompHeader, block_bits) == 70 && offsetof(CompHeader, magic) == 76, "file offsets");

// What the reader keeps of an open compressed file. One allocation holds the
// record and its offsets; free it with CompInfoFree.
struct TbCompInfo {
  int16_t decode_table[kCompDecodeTableSize];
  int32_t distances[kCompDistanceCount];  // negated: output position to source
  uint32_t* block_offsets;                // block_count + 1 file offsets; the last ends the last block
  int32_t block_bits;
  int32_t block_size;
  int32_t last_block_size;
  int32_t block_count;
};
static_assert(sizeof(TbCompInfo) % alignof(uint32_t) == 0, "the offsets follow aligned");

// Reads and checks the header from the file's current position, which is
// the file's start. On success *out owns a new record; on failure *out is
// null and nothing stays allocated. The file stays open.
TbDecodeError CompFileOpen(TbCompInfo** out, std::FILE* file);

void CompInfoFree(TbCompInfo* info);

// The length of the plain table that the file holds.
inline int32_t CompDecodedLength(const TbCompInfo& info) {
  return info.block_size * (info.block_count - 1) + info.last_block_size;
}
