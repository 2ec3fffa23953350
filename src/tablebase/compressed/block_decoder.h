// The block decoder: turns a block of a compressed table back into plain
// bytes, written directly into the caller's output buffer.
//
// A coded block is one bit stream in the file's main code, decoded symbol
// by symbol until the output holds the whole block. Literal symbols are the
// bytes themselves; every other symbol is a match, naming one of the header's
// distances and a length code. The first PLAIN_LENGTH_CODES codes are the
// length less one; a longer code c reads x = c - LONG_LENGTH_BASE extra bits
// v after the symbol, for a length of 2^x + v + LONG_LENGTH_BASE. A match
// copies from that far back in the block's own output, byte after byte, so
// that a short distance repeats its pattern.
//
// Output buffers hold the block's bytes plus BLOCK_OUTPUT_SPARE bytes: short
// matches copy four bytes and short copies go whole, so up to
// BLOCK_OUTPUT_OVERRUN bytes past the requested end may be written. The
// input buffer follows the decoder in its allocation, with BLOCK_INPUT_SPARE
// zero bytes after the block's stored bytes for the bit reader's look-ahead.
//
// A block that would read past its stored bytes or copy from before its own
// start is broken. The decoded bytes are not checked otherwise.
#pragma once
#include <cstdint>
#include <cstdio>

#include "tablebase/compressed/comp_file.h"
#include "tablebase/compressed/decode_error.h"

constexpr uint32_t BLOCK_DECODER_MAGIC = 0x79A3F29Du;
constexpr int32_t BLOCK_INPUT_SPARE = 32;
constexpr int32_t BLOCK_OUTPUT_SPARE = 36;
constexpr int32_t BLOCK_OUTPUT_OVERRUN = 15;
static_assert(BLOCK_OUTPUT_OVERRUN <= BLOCK_OUTPUT_SPARE, "overrun lands in the spare bytes");

struct TbBlockDecoder {
  uint8_t* out;          // output of the current block
  int32_t block;         // block loaded, -1 for none
  int32_t decoded_size;  // of the loaded block
  int32_t stored_size;   // of the loaded block
  uint8_t* write_pos;    // next output byte
  uint32_t magic;        // BLOCK_DECODER_MAGIC once reset
  int32_t in_size;       // capacity of in, spare bytes not counted
  int32_t out_size;      // capacity of out, spare bytes not counted
  uint8_t* in;           // stored bytes of the loaded block, in this allocation
};
static_assert(sizeof(TbBlockDecoder) % alignof(uint64_t) == 0, "the input buffer follows aligned");

// A decoder whose input holds blocks of up to input_size stored bytes, with
// no output buffer yet. Free it with BlockDecoderFree.
TbDecodeError BlockDecoderAlloc(TbBlockDecoder** out, int32_t input_size);
void BlockDecoderFree(TbBlockDecoder* d);

// Sets the output buffer (size bytes plus the spare bytes) and forgets the
// loaded block.
TbDecodeError BlockDecoderReset(TbBlockDecoder* d, int32_t size, uint8_t* out);

// Reads block b's stored bytes; a stored block goes to the output at once.
TbDecodeError BlockDecoderLoad(TbBlockDecoder* d, const TbCompInfo* info, std::FILE* file, uint32_t b);

// Decodes the loaded block's first length bytes, 1 <= length <= decoded_size.
TbDecodeError BlockDecoderRun(TbBlockDecoder* d, const TbCompInfo* info, int32_t length);

// The inner loop: decodes from write_pos up to end.
TbDecodeError BlockDecodeLoop(const int16_t* decode_table, const int32_t* distances, TbBlockDecoder* d,
                              uint8_t* end);
