// Fuzz target: CompFileOpen on arbitrary files, then every block of a file
// that opens. The first byte chooses whether the header CRC is made right
// first, so that the checks behind it are reached.
#include <cstdlib>
#include <vector>

#include "fuzz_common.h"
#include "tablebase/compressed/block_decoder.h"
#include "tablebase/compressed/comp_crc.h"

namespace {

constexpr size_t MAX_BLOCKS_DECODED = 64;

uint32_t Be32(const uint8_t* p) { return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]; }

void Check(bool ok) {
  if (!ok) std::abort();
}

void DecodeBlocks(const TbCompInfo& info, std::FILE* f) {
  static TbBlockDecoder* decoder = nullptr;
  if (decoder == nullptr) Check(BlockDecoderAlloc(&decoder, 1 << COMP_MAX_BLOCK_BITS) == 0);
  // Exactly a block and its spare bytes, so that overruns hit the red zone.
  std::vector<uint8_t> chunk(info.block_size + BLOCK_OUTPUT_SPARE);
  for (uint32_t b = 0; b < static_cast<uint32_t>(info.block_count) && b < MAX_BLOCKS_DECODED; ++b) {
    Check(BlockDecoderReset(decoder, info.block_size, chunk.data()) == 0);
    TbDecodeError e = BlockDecoderLoad(decoder, &info, f, b);
    if (e == 0) e = BlockDecoderRun(decoder, &info, decoder->decoded_size);
    Check(e == 0 || TbErrorKind(e) == TB_FILE_BROKEN);
    if (e == 0) Check(decoder->write_pos >= decoder->out + decoder->decoded_size);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::vector<uint8_t> file(data + 1, data + size);
  if ((data[0] & 1) && file.size() >= static_cast<size_t>(COMP_MIN_HEADER_LENGTH)) {
    const uint32_t h = Be32(file.data() + offsetof(CompHeader, header_length));
    if (h >= static_cast<uint32_t>(COMP_MIN_HEADER_LENGTH) && h <= file.size()) {
      CompCrcBuildTable();
      const uint32_t crc = CompCrcUpdate(file.data(), static_cast<int32_t>(h - 4), 0);
      for (int i = 0; i < 4; ++i) file[h - 4 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    }
  }
  std::FILE* f = fuzz::OpenBytes(file.data(), file.size());
  if (f == nullptr) return 0;
  TbCompInfo* info = nullptr;
  const TbDecodeError e = CompFileOpen(&info, f);
  if (e != 0) {
    Check(info == nullptr);
    const int32_t kind = TbErrorKind(e);
    Check(kind == TB_READ_ERROR || kind == TB_OUT_OF_MEMORY || kind == TB_FILE_BROKEN);
  } else {
    Check(info != nullptr && info->block_count >= 1);
    Check(info->last_block_size >= 1 && info->last_block_size <= info->block_size);
    for (int32_t b = 0; b < info->block_count; ++b) Check(info->block_offsets[b] < info->block_offsets[b + 1]);
    Check(info->block_offsets[info->block_count] <= file.size());
    DecodeBlocks(*info, f);
    CompInfoFree(info);
  }
  std::fclose(f);
  return 0;
}
