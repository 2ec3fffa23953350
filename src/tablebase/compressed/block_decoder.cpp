#include "tablebase/compressed/block_decoder.h"

#include <sys/types.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr int32_t LITERAL_LIMIT = COMP_LITERAL_COUNT;
constexpr int32_t SHORT_MATCH_CODES = 4;  // length codes that copy four bytes
constexpr int32_t SHORT_MATCH_COPY = 4;
constexpr int32_t PLAIN_LENGTH_CODES = 15;
constexpr int32_t LONG_LENGTH_BASE = 14;
constexpr int32_t WHOLE_COPY = 16;
constexpr int32_t HALF_COPY = 8;

// The bit reader of the loop holds 56 to 63 unread bits after a refill,
// enough for the longest symbol and its extra bits.
constexpr int32_t REFILLED_BITS = 56;
constexpr int32_t MAX_EXTRA_BITS = COMP_LENGTH_CODES - 1 - LONG_LENGTH_BASE;
constexpr int32_t LONGEST_SYMBOL_BITS = HUFFMAN_MAX_LENGTH + MAX_EXTRA_BITS;
static_assert(LONGEST_SYMBOL_BITS <= REFILLED_BITS, "one refill per symbol");
// A refill loads eight bytes at the read pointer. While the stream has not
// passed the stored bytes the pointer stays within this many bytes after
// them, so every load lies inside the spare bytes.
constexpr int32_t READ_POINTER_SLACK = 8;
static_assert(READ_POINTER_SLACK + sizeof(uint64_t) <= BLOCK_INPUT_SPARE, "refills stay inside the input buffer");

inline uint64_t LoadBe64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return __builtin_bswap64(v);
}

TbDecodeError WrongCall(TbDecodeCheck check) { return TbError(check, TB_WRONG_CALL); }
TbDecodeError Broken(TbDecodeCheck check) { return TbError(check, TB_FILE_BROKEN); }

TbDecodeError CheckDecoder(const TbBlockDecoder* d, const TbCompInfo* info) {
  if (d == nullptr) return WrongCall(TB_CHECK_NO_DECODER);
  if (d->magic != BLOCK_DECODER_MAGIC) return WrongCall(TB_CHECK_NOT_STAMPED);
  if (info == nullptr) return WrongCall(TB_CHECK_NO_INFO);
  return TB_DECODE_OK;
}

// Copies length bytes from distance bytes back, as a byte-by-byte copy in
// increasing order would; may write up to BLOCK_OUTPUT_OVERRUN bytes more
// when the caller's bound allows it.
inline void CopyMatch(uint8_t* dst, int32_t distance, int32_t length) {
  const uint8_t* src = dst - distance;
  if (distance >= WHOLE_COPY) {
    // Source and destination of each step lie apart: whole steps, the last
    // one possibly past the length.
    for (int32_t done = 0; done < length; done += WHOLE_COPY) std::memcpy(dst + done, src + done, WHOLE_COPY);
  } else if (distance >= HALF_COPY) {
    for (int32_t done = 0; done < length; done += HALF_COPY) std::memcpy(dst + done, src + done, HALF_COPY);
  } else if (distance == 1) {
    std::memset(dst, *src, length);
  } else {
    for (int32_t i = 0; i < length; ++i) dst[i] = src[i];
  }
}

}  // namespace

TbDecodeError BlockDecoderAlloc(TbBlockDecoder** out, int32_t input_size) {
  if (out == nullptr || input_size < 1) return WrongCall(TB_CHECK_DECODER_SIZE);
  *out = nullptr;
  void* memory = std::malloc(sizeof(TbBlockDecoder) + static_cast<size_t>(input_size) + BLOCK_INPUT_SPARE);
  if (memory == nullptr) return TB_DECODER_ALLOC_ERROR;
  TbBlockDecoder* d = new (memory) TbBlockDecoder{};
  d->in = reinterpret_cast<uint8_t*>(d + 1);
  d->in_size = input_size;
  BlockDecoderReset(d, 0, nullptr);
  *out = d;
  return TB_DECODE_OK;
}

void BlockDecoderFree(TbBlockDecoder* d) { std::free(d); }

TbDecodeError BlockDecoderReset(TbBlockDecoder* d, int32_t size, uint8_t* out) {
  if (d == nullptr) return WrongCall(TB_CHECK_NO_DECODER);
  d->out = out;
  d->out_size = out != nullptr && size > 0 ? size : 0;
  d->write_pos = out;
  d->block = -1;
  d->decoded_size = 0;
  d->stored_size = 0;
  d->magic = BLOCK_DECODER_MAGIC;
  return TB_DECODE_OK;
}

TbDecodeError BlockDecoderLoad(TbBlockDecoder* d, const TbCompInfo* info, std::FILE* file, uint32_t b) {
  if (TbDecodeError e = CheckDecoder(d, info)) return e;
  if (b >= static_cast<uint32_t>(info->block_count)) return WrongCall(TB_CHECK_BLOCK_NUMBER);
  if (file == nullptr) return WrongCall(TB_CHECK_BLOCK_READ);
  const bool last = b == static_cast<uint32_t>(info->block_count) - 1;
  const int32_t decoded = last ? info->last_block_size : info->block_size;
  const uint32_t stored = info->block_offsets[b + 1] - info->block_offsets[b];
  if (decoded > d->out_size || stored > static_cast<uint32_t>(d->in_size)) return WrongCall(TB_CHECK_BLOCK_TOO_LARGE);

  d->block = -1;
  if (fseeko(file, static_cast<off_t>(info->block_offsets[b]), SEEK_SET) != 0) {
    return TbError(TB_CHECK_BLOCK_SEEK, TB_READ_ERROR);
  }
  // A stored block goes straight to the output, a coded one to the input.
  const bool kept = stored == static_cast<uint32_t>(decoded);
  if (std::fread(kept ? d->out : d->in, 1, stored, file) != stored)
    return TbError(TB_CHECK_BLOCK_READ, TB_READ_ERROR);
  if (!kept) std::memset(d->in + stored, 0, BLOCK_INPUT_SPARE);
  d->block = static_cast<int32_t>(b);
  d->decoded_size = decoded;
  d->stored_size = static_cast<int32_t>(stored);
  d->write_pos = kept ? d->out + stored : d->out;
  return TB_DECODE_OK;
}

TbDecodeError BlockDecoderRun(TbBlockDecoder* d, const TbCompInfo* info, int32_t length) {
  if (TbDecodeError e = CheckDecoder(d, info)) return e;
  if (d->block < 0) return WrongCall(TB_CHECK_NOT_LOADED);
  if (static_cast<uint32_t>(length) - 1u > static_cast<uint32_t>(d->decoded_size) - 1u) {
    return WrongCall(TB_CHECK_RUN_LENGTH);
  }
  return BlockDecodeLoop(info->decode_table, info->distances, d, d->out + length);
}

TbDecodeError BlockDecodeLoop(const int16_t* table, const int32_t* distances, TbBlockDecoder* d, uint8_t* end) {
  uint8_t* wp = d->write_pos;
  if (wp >= end) return TB_DECODE_OK;
  uint8_t* const out = d->out;
  const uint8_t* const in = d->in;
  const uint8_t* const read_limit = in + d->stored_size + READ_POINTER_SLACK;

  // Unread bits sit at the top of window; read points at the byte after the
  // last one counted in bits. Bits below the counted ones are stream bits
  // already, so a refill may OR the same bits in again.
  uint64_t window = 0;
  int32_t bits = 0;
  const uint8_t* read = in;
  TbDecodeError result = TB_DECODE_OK;

  for (;;) {
    // Refill; a stream that ran past its bytes stops here.
    if (read > read_limit) {
      result = Broken(TB_CHECK_STREAM_OVERRUN);
      break;
    }
    window |= LoadBe64(read) >> bits;
    read += (63 - bits) >> 3;
    bits |= REFILLED_BITS;

    // Symbol: one lookup, or the tree for codes longer than the lookup.
    int32_t entry = table[window >> (64 - COMP_LOOKUP_BITS)];
    int32_t symbol;
    if (entry >= 0) {
      const int32_t n = entry & 31;
      window <<= n;
      bits -= n;
      symbol = entry >> 5;
    } else {
      window <<= COMP_LOOKUP_BITS;
      bits -= COMP_LOOKUP_BITS;
      do {
        entry = table[-entry + static_cast<int32_t>(window >> 63)];
        window <<= 1;
        --bits;
      } while (entry < 0);
      symbol = entry;
    }

    if (symbol < LITERAL_LIMIT) {
      *wp++ = static_cast<uint8_t>(symbol);
      if (wp >= end) break;
      continue;
    }

    // Match: its source must lie inside the block's output so far.
    const int32_t s = symbol - LITERAL_LIMIT;
    const int32_t code = s & (COMP_LENGTH_CODES - 1);
    const int32_t back = distances[s / COMP_LENGTH_CODES];
    if (back >= 0 || back < out - wp) {
      result = Broken(TB_CHECK_MATCH_DISTANCE);
      break;
    }
    const int32_t distance = -back;
    if (code < SHORT_MATCH_CODES) {
      if (distance >= SHORT_MATCH_COPY) {
        std::memcpy(wp, wp - distance, SHORT_MATCH_COPY);
      } else {
        for (int32_t i = 0; i < SHORT_MATCH_COPY; ++i) wp[i] = wp[i - distance];
      }
      wp += code + 1;
      if (wp >= end) break;
      continue;
    }
    int32_t length;
    if (code < PLAIN_LENGTH_CODES) {
      length = code + 1;
    } else {
      const int32_t x = code - LONG_LENGTH_BASE;
      const int32_t v = static_cast<int32_t>(window >> (64 - x));
      window <<= x;
      bits -= x;
      length = (1 << x) + v + LONG_LENGTH_BASE;
      if (length > end - wp) length = static_cast<int32_t>(end - wp);
    }
    CopyMatch(wp, distance, length);
    wp += length;
    if (wp >= end) break;
  }

  d->write_pos = wp;
  if (result == TB_DECODE_OK && (read - in) * 8 - bits > int64_t{d->stored_size} * 8) {
    result = Broken(TB_CHECK_STREAM_OVERRUN);
  }
  return result;
}
