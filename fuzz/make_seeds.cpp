// Writes the fuzz targets' seed inputs: whole files from the writer for the
// header target, their blocks for the block target.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_common.h"
#include "support/table_data.h"
#include "tb_compress/writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A failure to open, to write every byte or to close exits with status 1 and names the path.
void Save(const std::string& path, const Bytes& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
    std::fprintf(stderr, "make_seeds: cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Wrong use exits with 2, apart from the 1 of a failed write.
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s HEADER_SEED_DIR BLOCK_SEED_DIR\n", argv[0]);
    return 2;
  }
  const std::string header_dir = argv[1], block_dir = argv[2];

  // A copy, so the files appended below leave what Codes indexes unchanged.
  std::vector<Bytes> files = fuzz::CodeFiles();
  // Sizes 1, 100 and 8202, each as table-like and as random bytes, add six files.
  for (size_t n : {1, 100, 8192 + 10}) {
    files.push_back(tbw::CompressTable(tbw::TableLikeBytes(n, 3)));
    files.push_back(tbw::CompressTable(tbw::RandomBytes(n, 4)));
  }
  int count = 0;
  for (const Bytes& file : files) {
    // Each file appears twice, led by 0 and by 1, because the header target repairs the CRC only
    // when that byte's low bit is set.
    for (uint8_t mode : {0, 1}) {
      Bytes seed = {mode};
      seed.insert(seed.end(), file.begin(), file.end());
      Save(header_dir + "/seed-" + std::to_string(count++), seed);
    }
  }

  // Every block of the files behind the block target's headers.
  count = 0;
  const std::vector<const TbCompInfo*>& codes = fuzz::Codes();
  for (size_t c = 0; c < codes.size(); ++c) {
    const TbCompInfo& info = *codes[c];
    const Bytes& file = fuzz::CodeFiles()[c];
    for (int32_t b = 0; b < info.block_count; ++b) {
      // One less than the block's decoded size, taking last_block_size for the last block; a last
      // block of 100 bytes gives 99, stored big-endian as 0x00 0x63.
      const uint32_t decoded = (b + 1 == info.block_count ? info.last_block_size : info.block_size) - 1;
      // The seed holds the code's index, that 16-bit value twice, then the block's bytes from its
      // offset up to the next block's offset.
      Bytes seed = {static_cast<uint8_t>(c), static_cast<uint8_t>(decoded >> 8), static_cast<uint8_t>(decoded),
                    static_cast<uint8_t>(decoded >> 8), static_cast<uint8_t>(decoded)};
      seed.insert(seed.end(), file.begin() + info.block_offsets[b], file.begin() + info.block_offsets[b + 1]);
      Save(block_dir + "/seed-" + std::to_string(count++), seed);
    }
  }
  return 0;
}
