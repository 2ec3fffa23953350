// The tests' compressor as a command: vellora_tb_compress PLAIN COMPRESSED
// writes a plain table file compressed in the engine's block format.
#include <cstdio>
#include <fstream>
#include <iterator>

#include "tablebase/comp_writer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vellora_tb_compress PLAIN COMPRESSED\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const tbw::Bytes plain((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.is_open() || plain.empty()) {
    std::fprintf(stderr, "vellora_tb_compress: cannot read %s\n", argv[1]);
    return 1;
  }
  const tbw::Bytes packed = tbw::CompressTable(plain);
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
  if (!out) {
    std::fprintf(stderr, "vellora_tb_compress: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
