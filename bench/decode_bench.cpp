// Speed of the compressed tables' block decoder beside zlib's inflate on the
// same plain bytes. Not a test: it prints what it measures.
//
// The plain data is a synthetic table of several megabytes. Our file is
// written by the compressor's writer; zlib gets the same bytes at its default
// level, once cut into blocks of the same size (random access, as the cache
// reads them) and once as one stream. Each figure is the best of a few
// rounds. Quick runs use less data and fewer rounds; one table entry in
// noise is a random value (lower is harder).
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/decode_bench.h"
#include "support/table_data.h"
#include "tablebase/compressed/block_decoder.h"
#include "tablebase/compressed/comp_file.h"
#include "tb_compress/writer.h"

namespace {

constexpr int BLOCK = 8192;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

struct Figure {
  double seconds = 1e30;
  size_t blocks = 0;
  size_t bytes = 0;
};

void PrintFigure(const char* name, const Figure& f, double reference_mbs) {
  const double mbs = f.bytes / f.seconds / 1e6;
  std::printf("%-34s %8.1f MB/s  %7.2f us/block", name, mbs, f.seconds / f.blocks * 1e6);
  if (reference_mbs > 0) std::printf("  %5.2fx", mbs / reference_mbs);
  std::printf("\n");
}

// Best of rounds runs of body, which decodes every block once and returns
// the bytes it produced.
template <typename Body>
Figure Best(int rounds, size_t blocks, Body body) {
  Figure f;
  f.blocks = blocks;
  for (int r = 0; r < rounds; ++r) {
    const Clock::time_point start = Clock::now();
    f.bytes = body();
    f.seconds = std::min(f.seconds, Seconds(start, Clock::now()));
  }
  return f;
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "decode_bench: %s\n", what);
  std::exit(1);
}

}  // namespace

void BenchDecoder(bool quick, uint32_t noise) {
  std::printf("== block decoder beside zlib's inflate (one entry in %u random)\n", noise);
  const size_t size = quick ? (1u << 20) + 1234 : (6u << 20) + 1234;
  const int rounds = quick ? 3 : 7;
  const std::vector<uint8_t> plain = tbw::TableLikeBytes(size, 1, noise);
  const size_t blocks = (plain.size() + BLOCK - 1) / BLOCK;

  // Our file, on disk.
  const std::vector<uint8_t> comp = tbw::CompressTable(plain);
  char path[] = "/tmp/vellora-decode-bench-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) Fail("cannot make a temporary file");
  std::FILE* file = fdopen(fd, "w+b");
  if (!file || std::fwrite(comp.data(), 1, comp.size(), file) != comp.size() || std::fflush(file) != 0) {
    Fail("cannot write the temporary file");
  }
  std::rewind(file);
  TbCompInfo* info = nullptr;
  if (CompFileOpen(&info, file) != 0) Fail("the writer's file does not open");
  TbBlockDecoder* decoder = nullptr;
  if (BlockDecoderAlloc(&decoder, BLOCK) != 0) Fail("no decoder");
  std::vector<uint8_t> chunk(BLOCK + BLOCK_OUTPUT_SPARE);
  std::vector<uint8_t> out(plain.size());

  // zlib: the same blocks, each compressed by itself, and one stream.
  std::vector<std::vector<uint8_t>> zblocks(blocks);
  size_t zbytes = 0;
  for (size_t b = 0; b < blocks; ++b) {
    const size_t n = std::min<size_t>(BLOCK, plain.size() - b * BLOCK);
    uLongf len = compressBound(n);
    zblocks[b].resize(len);
    if (compress2(zblocks[b].data(), &len, plain.data() + b * BLOCK, n, Z_DEFAULT_COMPRESSION) != Z_OK) {
      Fail("zlib compress");
    }
    zblocks[b].resize(len);
    zbytes += len;
  }
  uLongf zstream_len = compressBound(plain.size());
  std::vector<uint8_t> zstream(zstream_len);
  if (compress2(zstream.data(), &zstream_len, plain.data(), plain.size(), Z_DEFAULT_COMPRESSION) != Z_OK) {
    Fail("zlib compress");
  }
  zstream.resize(zstream_len);

  std::printf("plain %zu bytes in %zu blocks of %d, one entry in %u random\n", plain.size(), blocks, BLOCK, noise);
  std::printf("ours: %zu bytes (%.2f:1); zlib by block: %zu (%.2f:1); zlib one stream: %zu (%.2f:1)\n\n",
              comp.size(), double(plain.size()) / comp.size(), zbytes, double(plain.size()) / zbytes,
              zstream.size(), double(plain.size()) / zstream.size());

  // Every block through Load and Run, from the open file.
  const Figure ours = Best(rounds, blocks, [&] {
    size_t done = 0;
    for (size_t b = 0; b < blocks; ++b) {
      if (BlockDecoderReset(decoder, BLOCK, chunk.data()) ||
          BlockDecoderLoad(decoder, info, file, static_cast<uint32_t>(b)) ||
          BlockDecoderRun(decoder, info, decoder->decoded_size)) {
        Fail("a block fails to decode");
      }
      std::memcpy(out.data() + b * BLOCK, chunk.data(), decoder->decoded_size);
      done += decoder->decoded_size;
    }
    return done;
  });
  if (out != plain) Fail("our blocks decode wrongly");

  // zlib's blocks, each read from memory into the chunk.
  z_stream z{};
  if (inflateInit(&z) != Z_OK) Fail("inflateInit");
  const Figure zlib_blocks = Best(rounds, blocks, [&] {
    size_t done = 0;
    for (size_t b = 0; b < blocks; ++b) {
      inflateReset(&z);
      z.next_in = zblocks[b].data();
      z.avail_in = static_cast<uInt>(zblocks[b].size());
      z.next_out = chunk.data();
      z.avail_out = BLOCK;
      if (inflate(&z, Z_FINISH) != Z_STREAM_END) Fail("inflate");
      const size_t n = BLOCK - z.avail_out;
      std::memcpy(out.data() + b * BLOCK, chunk.data(), n);
      done += n;
    }
    return done;
  });
  if (out != plain) Fail("zlib's blocks decode wrongly");

  // zlib's one stream, into the whole output.
  const Figure zlib_stream = Best(rounds, blocks, [&] {
    uLongf n = out.size();
    if (uncompress(out.data(), &n, zstream.data(), zstream.size()) != Z_OK) Fail("uncompress");
    return static_cast<size_t>(n);
  });
  if (out != plain) Fail("zlib's stream decodes wrongly");

  // One block of ours, Load and Run from the open file, many times over.
  const uint32_t one = static_cast<uint32_t>(blocks / 2);
  const int repeats = quick ? 2000 : 20000;
  Figure single;
  single.blocks = repeats;
  single.bytes = static_cast<size_t>(repeats) * BLOCK;
  for (int r = 0; r < 3; ++r) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < repeats; ++i) {
      BlockDecoderReset(decoder, BLOCK, chunk.data());
      BlockDecoderLoad(decoder, info, file, one);
      BlockDecoderRun(decoder, info, BLOCK);
    }
    single.seconds = std::min(single.seconds, Seconds(start, Clock::now()));
  }

  const double zlib_mbs = zlib_blocks.bytes / zlib_blocks.seconds / 1e6;
  PrintFigure("ours, Load+Run from the file", ours, zlib_mbs);
  PrintFigure("zlib inflate, block by block", zlib_blocks, 0);
  PrintFigure("zlib uncompress, one stream", zlib_stream, zlib_mbs);
  PrintFigure("ours, one block again and again", single, zlib_mbs);
  std::printf("\nratio ours / zlib by block: %.2f\n", ours.bytes / ours.seconds / 1e6 / zlib_mbs);

  inflateEnd(&z);
  BlockDecoderFree(decoder);
  CompInfoFree(info);
  std::fclose(file);
  std::remove(path);
}
