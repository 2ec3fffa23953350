// Results of reading compressed table files and decoding their blocks.
//
// Zero means no failure. Otherwise the low byte holds the failure's kind
// and the bits above it the check that tripped, which keeps failures of the
// same kind distinguishable. Callers branch on the kind alone; the full code
// is printed only for the decoder's allocation failure.
#pragma once
#include <cstdint>

using TbDecodeError = int32_t;

enum TbDecodeKind : int32_t {
  TB_DECODE_OK = 0,
  TB_READ_ERROR = 2,
  TB_OUT_OF_MEMORY = 5,
  TB_FILE_BROKEN = 6,
  TB_WRONG_CALL = 7,
};

// Every check that can fail, one identifier each.
enum TbDecodeCheck : int32_t {
  // File header.
  TB_CHECK_HEADER_SHORT = 1,
  TB_CHECK_FOREIGN_BANNER,
  TB_CHECK_BLOCK_BITS,
  TB_CHECK_HEADER_LENGTH,
  TB_CHECK_DISTANCE_COUNT,
  TB_CHECK_MAGIC,
  TB_CHECK_FILE_SIZE,
  TB_CHECK_HEADER_CUT,
  TB_CHECK_BLOCK_COUNT,
  TB_CHECK_HEADER_LAYOUT,
  TB_CHECK_HEADER_ALLOC,
  TB_CHECK_HEADER_READ,
  TB_CHECK_HEADER_CRC,
  TB_CHECK_RECORD_ALLOC,
  TB_CHECK_BLOCKS_PAST_END,
  TB_CHECK_DECODED_LENGTH,
  TB_CHECK_LIST_PAST_AREA,
  // Code-length list.
  TB_CHECK_LENGTH_ABOVE_MAX,
  TB_CHECK_ZERO_WIDTH,
  TB_CHECK_ZERO_RUN_PAST_END,
  TB_CHECK_RUN_PAST_END,
  // Huffman code.
  TB_CHECK_CODE_ARGUMENTS,
  TB_CHECK_SINGLE_CODE_LENGTH,
  TB_CHECK_CODE_UNPAIRED,
  TB_CHECK_CODE_SUM,
  // Block decoder.
  TB_CHECK_NO_DECODER,
  TB_CHECK_DECODER_SIZE,
  TB_CHECK_NOT_STAMPED,
  TB_CHECK_NO_INFO,
  TB_CHECK_BLOCK_NUMBER,
  TB_CHECK_BLOCK_TOO_LARGE,
  TB_CHECK_BLOCK_SEEK,
  TB_CHECK_BLOCK_READ,
  TB_CHECK_NOT_LOADED,
  TB_CHECK_RUN_LENGTH,
  TB_CHECK_MATCH_DISTANCE,
  TB_CHECK_STREAM_OVERRUN,
  // Fixed by the start-up message that prints it.
  TB_CHECK_DECODER_ALLOC = 823,
};

constexpr TbDecodeError TbError(TbDecodeCheck check, TbDecodeKind kind) { return check << 8 | kind; }
constexpr int32_t TbErrorKind(TbDecodeError e) { return e & 0xFF; }

// A compressed file written by another compressor: its header opens with a
// banner other than ours. It fails as a read error like any unreadable
// header, but the caller may prefer to pass over such a file.
constexpr bool TbIsForeignBanner(TbDecodeError e) {
  return e == TbError(TB_CHECK_FOREIGN_BANNER, TB_READ_ERROR);
}

// The code of a failed decoder allocation, as the start-up message shows it.
constexpr TbDecodeError TB_DECODER_ALLOC_ERROR = TbError(TB_CHECK_DECODER_ALLOC, TB_OUT_OF_MEMORY);
static_assert(TB_DECODER_ALLOC_ERROR == 210693, "printed by the start-up message");
