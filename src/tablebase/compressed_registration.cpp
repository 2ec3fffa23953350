#include "tablebase/compressed_registration.h"

// Compressed tables are not read yet: every one counts as of another origin.
CompressedOpen TbOpenCompressed(std::FILE*, const char*, TbCompInfo*& info, int32_t& length) {
  info = nullptr;
  length = 0;
  return CompressedOpen::kForeign;
}

void TbFreeCompInfo(TbCompInfo*) {}
void TbAllocDecoder() {}
void TbFreeDecoder() {}
