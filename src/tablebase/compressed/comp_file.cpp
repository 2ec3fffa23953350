/*
 * Reads and checks a compressed file's header from where the file stands and turns it into a
 * TbCompInfo. The fixed head is read and checked first, then its sizes are checked against each
 * other and against the file's length before anything is allocated. Next, the whole header is read
 * into a heap area and checked by its CRC. The block sizes become running file offsets, and the
 * distances and the main code's decode table are read from that area. OpenState frees the area on
 * every return and frees the record unless it was handed out.
 */
#include "tablebase/compressed/comp_file.h"

#include <sys/types.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "tablebase/compressed/comp_crc.h"

namespace {

inline uint32_t LoadBe32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

void ParseHeader(const uint8_t* raw, CompHeader& h) {
  std::memcpy(h.banner, raw, COMP_BANNER_SIZE);
  // The static_asserts on CompHeader make these offsets match the file's byte offsets.
  h.header_length = LoadBe32(raw + offsetof(CompHeader, header_length));
  h.block_bits = raw[offsetof(CompHeader, block_bits)];
  h.distance_count = raw[offsetof(CompHeader, distance_count)];
  h.block_count = LoadBe32(raw + offsetof(CompHeader, block_count));
  h.magic = LoadBe32(raw + offsetof(CompHeader, magic));
}

// Bytes from the current position to the end, the position left unchanged;
// -1 when the file cannot seek.
off_t BytesToEnd(std::FILE* file) {
  // The position is put back, so the header read goes on from where it stood.
  const off_t here = ftello(file);
  if (here < 0 || fseeko(file, 0, SEEK_END) != 0) return -1;
  const off_t end = ftello(file);
  if (end < 0 || fseeko(file, here, SEEK_SET) != 0) return -1;
  return end - here;
}

// Header area and record under construction; both freed unless kept.
struct OpenState {
  uint8_t* area = nullptr;
  TbCompInfo* info = nullptr;
  ~OpenState() {
    std::free(area);
    std::free(info);
  }
};

}  // namespace

TbDecodeError CompFileOpen(TbCompInfo** out, std::FILE* file) {
  if (out == nullptr) return TbError(TB_CHECK_NO_INFO, TB_WRONG_CALL);
  *out = nullptr;
  if (file == nullptr) return TbError(TB_CHECK_HEADER_READ, TB_WRONG_CALL);
  CompCrcBuildTable();

  // The fixed head.
  const off_t start = ftello(file);
  uint8_t raw[COMP_HEADER_FIXED_SIZE];
  if (std::fread(raw, 1, sizeof raw, file) != sizeof raw) return TbError(TB_CHECK_HEADER_SHORT, TB_READ_ERROR);
  CompHeader h;
  ParseHeader(raw, h);
  if (std::memcmp(h.banner, COMP_BANNER, COMP_BANNER_SIZE) != 0) return TbError(TB_CHECK_FOREIGN_BANNER, TB_READ_ERROR);
  if (h.block_bits > COMP_MAX_BLOCK_BITS) return TbError(TB_CHECK_BLOCK_BITS, TB_FILE_BROKEN);
  if (static_cast<int32_t>(h.header_length) < COMP_MIN_HEADER_LENGTH)
    return TbError(TB_CHECK_HEADER_LENGTH, TB_FILE_BROKEN);
  if (h.distance_count != COMP_DISTANCE_COUNT) return TbError(TB_CHECK_DISTANCE_COUNT, TB_FILE_BROKEN);
  if (h.magic != COMP_MAGIC) return TbError(TB_CHECK_MAGIC, TB_FILE_BROKEN);

  // The fields must fit the file and each other before anything is
  // allocated from them: a header that reaches past the file is cut short;
  // bit fields and the code-length list must end before the header CRC.
  const uint64_t length = h.header_length;
  const uint64_t blocks = h.block_count;
  const int32_t e = h.block_bits;
  // A failed ftello counts the same as a file that cannot seek.
  const off_t rest = start < 0 ? -1 : BytesToEnd(file);
  if (rest < 0) return TbError(TB_CHECK_FILE_SIZE, TB_READ_ERROR);
  // This counts from the header's start: the bytes left after the fixed head plus the head itself.
  // A header at offset 0 of a 1000-byte file gives 920 + 80 = 1000.
  const uint64_t file_bytes = static_cast<uint64_t>(rest) + COMP_HEADER_FIXED_SIZE;
  if (length > file_bytes) return TbError(TB_CHECK_HEADER_CUT, TB_READ_ERROR);
  if (blocks == 0) return TbError(TB_CHECK_BLOCK_COUNT, TB_FILE_BROKEN);
  // For 3 blocks of 16 bits: fields_at = 80 + 24 = 104; (3 + 1 + 24) fields of 16 bits are 448
  // bits, or 56 bytes, so list_at = 160 and length must exceed 164.
  const uint64_t fields_at = COMP_HEADER_FIXED_SIZE + COMP_BLOCK_CRC_BYTES * blocks;
  const uint64_t list_at = fields_at + ((blocks + 1 + COMP_DISTANCE_COUNT) * e + 7) / 8;
  // The header length is at least COMP_MIN_HEADER_LENGTH, so this cannot wrap.
  const uint64_t crc_at = length - COMP_HEADER_CRC_BYTES;
  if (list_at >= crc_at) return TbError(TB_CHECK_HEADER_LAYOUT, TB_FILE_BROKEN);

  OpenState s;
  s.area = static_cast<uint8_t*>(std::malloc(length));
  if (s.area == nullptr) return TbError(TB_CHECK_HEADER_ALLOC, TB_OUT_OF_MEMORY);
  std::memcpy(s.area, raw, sizeof raw);
  const size_t more = length - COMP_HEADER_FIXED_SIZE;
  if (std::fread(s.area + COMP_HEADER_FIXED_SIZE, 1, more, file) != more) {
    return TbError(TB_CHECK_HEADER_READ, TB_READ_ERROR);
  }
  // The CRC covers every byte before its own four, started at 0.
  if (CompCrcUpdate(s.area, static_cast<int32_t>(crc_at), 0) != LoadBe32(s.area + crc_at)) {
    return TbError(TB_CHECK_HEADER_CRC, TB_FILE_BROKEN);
  }

  // The blocks + 1 offsets follow the record in the same allocation.
  s.info = static_cast<TbCompInfo*>(std::malloc(sizeof(TbCompInfo) + sizeof(uint32_t) * (blocks + 1)));
  if (s.info == nullptr) return TbError(TB_CHECK_RECORD_ALLOC, TB_OUT_OF_MEMORY);
  TbCompInfo& info = *s.info;
  info.block_offsets = reinterpret_cast<uint32_t*>(s.info + 1);
  info.block_bits = e;
  info.block_size = 1 << e;
  info.block_count = static_cast<int32_t>(blocks);

  // Sizes become offsets; the blocks must end inside the file.
  HuffmanReader r;
  HuffmanReaderStart(r, s.area, static_cast<uint32_t>(crc_at), static_cast<uint32_t>(fields_at));
  const uint64_t block_end_limit = static_cast<uint64_t>(start) + file_bytes;
  uint64_t offset = static_cast<uint64_t>(start) + length;
  for (uint64_t i = 0; i < blocks; ++i) {
    info.block_offsets[i] = static_cast<uint32_t>(offset);
    const uint32_t size = HuffmanReadBits(r, e);
    // A stored size of 0 stands for a full block: with 16 block bits it adds 65536.
    offset += size ? size : info.block_size;
    if (offset > block_end_limit || offset > UINT32_MAX) return TbError(TB_CHECK_BLOCKS_PAST_END, TB_FILE_BROKEN);
  }
  info.block_offsets[blocks] = static_cast<uint32_t>(offset);
  const uint32_t last = HuffmanReadBits(r, e);
  info.last_block_size = last ? static_cast<int32_t>(last) : info.block_size;
  // CompDecodedLength computes this total in int32_t, so it must fit.
  if ((blocks - 1) * info.block_size + info.last_block_size > INT32_MAX) {
    return TbError(TB_CHECK_DECODED_LENGTH, TB_FILE_BROKEN);
  }
  for (int32_t i = 0; i < COMP_DISTANCE_COUNT; ++i) info.distances[i] = -static_cast<int32_t>(HuffmanReadBits(r, e));

  // The main code.
  uint8_t lengths[COMP_SYMBOL_COUNT];
  // The code-length list starts at the whole byte at list_at, not right after the bit fields.
  HuffmanReaderStart(r, s.area, static_cast<uint32_t>(crc_at), static_cast<uint32_t>(list_at));
  TbDecodeError err = HuffmanReadLengths(r, lengths, COMP_SYMBOL_COUNT);
  if (err) return err;
  // A list that ran into the CRC bytes was read from bytes that are not part of it.
  if (HuffmanBitPosition(r) > crc_at * 8) return TbError(TB_CHECK_LIST_PAST_AREA, TB_FILE_BROKEN);
  if ((err = HuffmanBuildTable(info.decode_table, lengths, COMP_SYMBOL_COUNT, COMP_LOOKUP_BITS))) return err;

  *out = s.info;
  // Clearing the pointer keeps the destructor from freeing the record now owned by the caller; the
  // header area is still freed.
  s.info = nullptr;
  return TB_DECODE_OK;
}

void CompInfoFree(TbCompInfo* info) { std::free(info); }
