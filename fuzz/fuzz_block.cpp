// Fuzz target: the block decoder on arbitrary blocks behind valid headers.
// Input: the header to use (one byte), the decoded size less one (two bytes,
// big-endian, taken modulo the block size), the length to decode (two more)
// and the block's stored bytes.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz_common.h"
#include "tablebase/compressed/block_decoder.h"

namespace {

constexpr int32_t BLOCK = 8192;
constexpr size_t PREFIX = 5;

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<TbCompInfo*> infos;
  static TbBlockDecoder* decoder = nullptr;
  static uint8_t* chunk = nullptr;
  static uint32_t offsets[2];
  if (decoder == nullptr) {
    for (const TbCompInfo* c : fuzz::Codes()) {
      TbCompInfo* copy = static_cast<TbCompInfo*>(std::malloc(sizeof(TbCompInfo)));
      std::memcpy(copy, c, sizeof *copy);
      copy->block_offsets = offsets;
      copy->block_count = 1;
      infos.push_back(copy);
    }
    Check(BlockDecoderAlloc(&decoder, BLOCK) == 0);
    chunk = new uint8_t[BLOCK + BLOCK_OUTPUT_SPARE];  // exact, so overruns hit the red zone
  }
  if (size <= PREFIX) return 0;
  const size_t stored = std::min(size - PREFIX, static_cast<size_t>(BLOCK));
  TbCompInfo* info = infos[data[0] % infos.size()];
  info->last_block_size = ((data[1] << 8 | data[2]) % BLOCK) + 1;
  const int32_t length = ((data[3] << 8 | data[4]) % info->last_block_size) + 1;
  offsets[0] = 0;
  offsets[1] = static_cast<uint32_t>(stored);

  std::FILE* f = fuzz::OpenBytes(data + PREFIX, stored);
  if (f == nullptr) return 0;
  Check(BlockDecoderReset(decoder, BLOCK, chunk) == 0);
  TbDecodeError e = BlockDecoderLoad(decoder, info, f, 0);
  Check(e == 0);
  e = BlockDecoderRun(decoder, info, length);
  Check(e == 0 || TbErrorKind(e) == TB_FILE_BROKEN);
  if (e == 0) Check(decoder->write_pos >= chunk + length);
  std::fclose(f);
  return 0;
}
