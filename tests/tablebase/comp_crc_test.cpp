// The header checksum: known values, and the table-driven loop against a
// bit-at-a-time reference over lengths around its unrolled step.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tablebase/compressed/comp_crc.h"

namespace {

// One bit at a time: the table's step, taken without the table.
uint32_t ReferenceCrc(const std::vector<uint8_t>& data) {
  uint32_t c = 0;
  for (uint8_t b : data) {
    c ^= b;
    for (int i = 0; i < 8; ++i) c = (c & 1) ? c >> 1 : (c >> 1) ^ 0xEDB88320u;
  }
  return c;
}

// The common CRC-32 table entry, for the relation between the two tables.
uint32_t CommonCrc32Entry(uint32_t i) {
  uint32_t v = i;
  for (int k = 0; k < 8; ++k) v = (v & 1) ? (v >> 1) ^ 0xEDB88320u : v >> 1;
  return v;
}

TEST(CompCrc, KnownValues) {
  CompCrcBuildTable();
  struct Case {
    std::string text;
    uint32_t crc;
  };
  const Case cases[] = {{"abc", 0xCADBBEC2u}, {"", 0u}};
  for (const Case& c : cases) {
    const auto* data = reinterpret_cast<const uint8_t*>(c.text.data());
    EXPECT_EQ(c.crc, CompCrcUpdate(data, static_cast<int32_t>(c.text.size()), 0)) << c.text;
  }
}

TEST(CompCrc, TableIsTheCommonTableOfTheComplementedIndex) {
  CompCrcBuildTable();
  EXPECT_EQ(0x2D02EF8Du, tb_crc_table[0]);
  EXPECT_EQ(0u, tb_crc_table[255]);
  for (uint32_t i = 0; i < 256; ++i) EXPECT_EQ(CommonCrc32Entry(i ^ 0xFF), tb_crc_table[i]) << i;
}

TEST(CompCrc, MatchesTheBitwiseReferenceAtEveryLength) {
  CompCrcBuildTable();
  std::mt19937 rng(7);
  for (int length = 0; length <= 70; ++length) {
    std::vector<uint8_t> data(length);
    for (uint8_t& b : data) b = static_cast<uint8_t>(rng());
    EXPECT_EQ(ReferenceCrc(data), CompCrcUpdate(data.data(), length, 0)) << length;
  }
}

TEST(CompCrc, ContinuesFromAStartValue) {
  CompCrcBuildTable();
  std::vector<uint8_t> data(50);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 37);
  const uint32_t head = CompCrcUpdate(data.data(), 21, 0);
  EXPECT_EQ(CompCrcUpdate(data.data(), 50, 0), CompCrcUpdate(data.data() + 21, 29, head));
}

}  // namespace
