/*
 * Builds the CRC table once, on first request, and folds bytes through it one at a time.
 * CompCrcUpdate reads tb_crc_table without checking it, so CompCrcBuildTable must have run first;
 * CompFileOpen calls it before any checksum.
 */
#include "tablebase/compressed/comp_crc.h"

uint32_t tb_crc_table[256];

namespace {

constexpr uint32_t CRC_POLYNOMIAL = 0xEDB88320u;
bool crc_table_built = false;

inline uint32_t CrcStep(uint32_t c, uint8_t b) { return tb_crc_table[(c ^ b) & 0xFF] ^ (c >> 8); }

}  // namespace

void CompCrcBuildTable() {
  if (crc_table_built) return;
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t v = i;
    for (int bit = 0; bit < 8; ++bit) v = (v & 1) ? v >> 1 : (v >> 1) ^ CRC_POLYNOMIAL;
    tb_crc_table[i] = v;
  }
  crc_table_built = true;
}

uint32_t CompCrcUpdate(const uint8_t* data, int32_t length, uint32_t start) {
  uint32_t c = start;
  constexpr int32_t UNROLL = 16;
  // The sixteen-byte loop stops while more than sixteen remain, so an exact sixteen goes through
  // the byte loop below, with the same result.
  for (; length > UNROLL; length -= UNROLL, data += UNROLL) {
    for (int32_t i = 0; i < UNROLL; ++i) c = CrcStep(c, data[i]);
  }
  for (; length > 0; --length) c = CrcStep(c, *data++);
  return c;
}
