#include "tablebase/chunk_source.h"

#include "tablebase/cache.h"

bool TbReadChunk(const TbDescriptor& d, int32_t side, std::FILE* f, int32_t first_index, int8_t* out) {
  (void)d;
  (void)side;
  if (std::fseek(f, first_index, SEEK_SET) != 0) return false;
  const size_t got = std::fread(out, 1, TB_CHUNK, f);
  return got == static_cast<size_t>(TB_CHUNK) || !std::ferror(f);
}
