/*
 * Builds, on first call, a fixed set of compressed files from the writer and their opened headers,
 * and wraps byte buffers as read-only streams. Codes opens the files of CodeFiles in order, so
 * index c of one belongs to index c of the other; both are statics kept for the process's life.
 */
#include "fuzz_common.h"

#include <cstdlib>

#include "support/table_data.h"
#include "tb_compress/writer.h"

namespace fuzz {

std::FILE* OpenBytes(const uint8_t* data, size_t size) {
  // An empty buffer gives null before fmemopen is reached; callers treat it as nothing to read.
  if (size == 0) return nullptr;
  return fmemopen(const_cast<uint8_t*>(data), size, "rb");
}

namespace {

const TbCompInfo* ReadHeader(const std::vector<uint8_t>& file) {
  std::FILE* f = OpenBytes(file.data(), file.size());
  TbCompInfo* info = nullptr;
  // A file the writer built must open, so any failure aborts.
  if (f == nullptr || CompFileOpen(&info, f) != 0) std::abort();
  std::fclose(f);
  return info;
}

// A code whose only symbol is 'x', of length one, over one stored block of a single zero byte.
std::vector<uint8_t> OneSymbolFile() {
  tbw::CompParts p;
  p.lengths['x'] = 1;
  p.stored = {std::vector<uint8_t>{0}};
  p.last_decoded_size = 100;
  return tbw::BuildCompFile(p);
}

std::vector<uint8_t> EmptyCodeFile() {
  tbw::CompParts p;
  p.stored = {std::vector<uint8_t>(10, 0)};
  p.last_decoded_size = 10;
  return tbw::BuildCompFile(p);
}

}  // namespace

const std::vector<std::vector<uint8_t>>& CodeFiles() {
  static const std::vector<std::vector<uint8_t>> files = {
      tbw::CompressTable(tbw::TableLikeBytes(4 * 8192, 1)),
      tbw::CompressTable(tbw::SkewedBytes(4 * 8192, 2)),
      tbw::CompressTable(tbw::RepetitiveBytes(2 * 8192 + 99, 5)),
      OneSymbolFile(),
      EmptyCodeFile(),
  };
  return files;
}

const std::vector<const TbCompInfo*>& Codes() {
  static const std::vector<const TbCompInfo*> codes = [] {
    std::vector<const TbCompInfo*> c;
    for (const std::vector<uint8_t>& f : CodeFiles()) c.push_back(ReadHeader(f));
    return c;
  }();
  return codes;
}

}  // namespace fuzz
