#include "tablebase/chunk_source.h"

#include <algorithm>

#include "tablebase/cache.h"
#include "tablebase/compressed/block_decoder.h"
#include "tablebase/compressed_registration.h"

static_assert(TB_CHUNK_SPARE == BLOCK_OUTPUT_SPARE, "chunk buffers have the spare bytes the decoder may write");

bool TbReadChunk(const TbDescriptor& d, int32_t side, std::FILE* f, int32_t first_index, int8_t* out) {
  if (const TbCompInfo* info = d.comp_info[side]) {
    uint8_t* chunk = reinterpret_cast<uint8_t*>(out);
    return BlockDecoderReset(tb_decoder, TB_CHUNK, chunk) == 0 &&
           BlockDecoderLoad(tb_decoder, info, f, static_cast<uint32_t>(first_index / TB_CHUNK)) == 0 &&
           BlockDecoderRun(tb_decoder, info, tb_decoder->decoded_size) == 0;
  }
  // The file must give each chunk whole, up to the registered length: fewer
  // bytes mean it was cut since, and the buffer's rest would still hold an
  // earlier chunk's bytes.
  const int32_t held = std::min(TB_CHUNK, d.length[side] - first_index);
  if (held <= 0 || std::fseek(f, first_index, SEEK_SET) != 0) return false;
  return std::fread(out, 1, static_cast<size_t>(held), f) == static_cast<size_t>(held);
}
