/*
 * Opens a compressed table's header for registration and manages the one shared block decoder.
 * TbOpenCompressed reads the header through CompFileOpen, checks its block size and reports the
 * decoded length; TbFreeCompInfo releases the record. TbAllocDecoder and TbFreeDecoder create and
 * drop tb_decoder. Every failure except a foreign file ends the process.
 */
#include "tablebase/compressed_registration.h"

#include <cstdlib>

#include "base/output.h"
#include "tablebase/cache.h"
#include "tablebase/compressed/block_decoder.h"
#include "tablebase/compressed/comp_file.h"
#include "tablebase/compressed/decode_error.h"

namespace {

// The only block size the cache's chunks hold.
constexpr int32_t BLOCK_SIZE = TB_CHUNK;

// Any kind other than a read error or lack of memory is reported as a broken file.
const char* KindText(TbDecodeError e) {
  switch (TbErrorKind(e)) {
    case TB_READ_ERROR: return "read error";
    case TB_OUT_OF_MEMORY: return "out of memory";
    default: return "file broken";
  }
}

}  // namespace

CompressedOpen TbOpenCompressed(std::FILE* f, const char* path, TbCompInfo*& info, int32_t& length) {
  info = nullptr;
  // length is set only on success, so a FOREIGN return leaves it 0.
  length = 0;
  const TbDecodeError e = CompFileOpen(&info, f);
  if (TbIsForeignBanner(e)) {
    // Another compressor's file: not ours to read, but no reason to stop.
    PrintUnlogged("%s: compressed in a format this engine does not read; left out\n", path);
    return CompressedOpen::FOREIGN;
  }
  if (e != 0) {
    PrintUnlogged("*** Unable to read %s - %s\n", path, KindText(e));
    std::exit(1);
  }
  // Only TB_CHUNK-byte blocks are accepted, the size TbAllocDecoder gives the decoder.
  if (info->block_size != BLOCK_SIZE) {
    PrintUnlogged("*** %s: Unsupported block size %d\n", path, info->block_size);
    std::exit(1);
  }
  length = CompDecodedLength(*info);
  return CompressedOpen::OPENED;
}

void TbFreeCompInfo(TbCompInfo* info) {
  if (info != nullptr) CompInfoFree(info);
}

void TbAllocDecoder() {
  const TbDecodeError e = BlockDecoderAlloc(&tb_decoder, BLOCK_SIZE);
  if (e != 0) {
    PrintUnlogged("*** Cannot allocate decode block: error code %d\n", e);
    std::exit(1);
  }
}

void TbFreeDecoder() {
  if (tb_decoder != nullptr) BlockDecoderFree(tb_decoder);
  // Cleared so that a later call does nothing.
  tb_decoder = nullptr;
}
