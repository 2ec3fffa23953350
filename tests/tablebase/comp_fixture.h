// Compressed files on disk for the tests: a fresh temporary directory per
// test, opening a file's header, and decoding its blocks into chunk-sized
// buffers whose bytes past the spare ones are watched.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "tablebase/compressed/block_decoder.h"
#include "tablebase/compressed/comp_file.h"
#include "tb_compress/writer.h"

namespace tbw {

constexpr int32_t TEST_BLOCK_SIZE = 8192;
constexpr size_t CHUNK_BYTES = TEST_BLOCK_SIZE + BLOCK_OUTPUT_SPARE;
constexpr size_t GUARD_BYTES = 64;
constexpr uint8_t GUARD_BYTE = 0xA5;

struct CompInfoDeleter {
  void operator()(TbCompInfo* p) const { CompInfoFree(p); }
};
using CompInfoPtr = std::unique_ptr<TbCompInfo, CompInfoDeleter>;

struct DecoderDeleter {
  void operator()(TbBlockDecoder* p) const { BlockDecoderFree(p); }
};
using DecoderPtr = std::unique_ptr<TbBlockDecoder, DecoderDeleter>;

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// A chunk buffer with watched bytes after its spare bytes.
struct Chunk {
  Bytes memory = Bytes(CHUNK_BYTES + GUARD_BYTES, GUARD_BYTE);
  uint8_t* data() { return memory.data(); }
  bool GuardIntact() const {
    for (size_t i = CHUNK_BYTES; i < memory.size(); ++i) {
      if (memory[i] != GUARD_BYTE) return false;
    }
    return true;
  }
};

class CompFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vellora-comp-XXXXXX").string();
    ASSERT_NE(nullptr, mkdtemp(pattern.data()));
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  std::string Write(const Bytes& bytes, const std::string& name = "kqkr.nbw.emd") {
    const std::string path = (dir_ / name).string();
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  // Opens the bytes as a file and reads its header; file_ stays open.
  TbDecodeError Open(const Bytes& bytes, CompInfoPtr* info) {
    file_.reset(std::fopen(Write(bytes).c_str(), "rb"));
    if (!file_) return -1;
    TbCompInfo* raw = nullptr;
    const TbDecodeError e = CompFileOpen(&raw, file_.get());
    info->reset(raw);
    return e;
  }

  // Decodes block b of the open file into chunk.
  TbDecodeError Decode(const TbCompInfo* info, uint32_t b, Chunk& chunk) {
    if (!decoder_) {
      TbBlockDecoder* d = nullptr;
      const TbDecodeError e = BlockDecoderAlloc(&d, TEST_BLOCK_SIZE);
      if (e) return e;
      decoder_.reset(d);
    }
    TbDecodeError e = BlockDecoderReset(decoder_.get(), TEST_BLOCK_SIZE, chunk.data());
    if (!e) e = BlockDecoderLoad(decoder_.get(), info, file_.get(), b);
    if (!e) e = BlockDecoderRun(decoder_.get(), info, decoder_->decoded_size);
    return e;
  }

  // Opens the file and decodes every block; the bytes joined, or a failure.
  ::testing::AssertionResult DecodeAll(const Bytes& file, Bytes* plain) {
    CompInfoPtr info;
    const TbDecodeError open = Open(file, &info);
    if (open) return ::testing::AssertionFailure() << "header fails with " << open;
    plain->clear();
    for (int32_t b = 0; b < info->block_count; ++b) {
      Chunk chunk;
      const TbDecodeError e = Decode(info.get(), static_cast<uint32_t>(b), chunk);
      if (e) return ::testing::AssertionFailure() << "block " << b << " fails with " << e;
      if (!chunk.GuardIntact()) return ::testing::AssertionFailure() << "block " << b << " wrote past its chunk";
      plain->insert(plain->end(), chunk.memory.begin(), chunk.memory.begin() + decoder_->decoded_size);
    }
    return ::testing::AssertionSuccess();
  }

  std::filesystem::path dir_;
  FilePtr file_;
  DecoderPtr decoder_;
};

}  // namespace tbw
