// Compressed tables through registration and the cache: names, checks and
// messages, and every entry read back as the plain file holds it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "support/engine_process.h"
#include "support/failed_start.h"
#include "tablebase/cache.h"
#include "tablebase/compressed/comp_file.h"
#include "tablebase/compressed_registration.h"
#include "tablebase/descriptors.h"
#include "tablebase/registration.h"
#include "tb_compress/writer.h"

namespace {

constexpr int32_t KPK = 1;
constexpr int32_t KPK_WHITE_LENGTH = 81664;  // nine whole chunks and a short one

// Table-like bytes of the kpk white-to-move length.
tbw::Bytes KpkTable(uint32_t seed) {
  std::mt19937 rng(seed);
  tbw::Bytes plain(KPK_WHITE_LENGTH);
  for (size_t i = 0; i < plain.size(); ++i) {
    const uint32_t r = rng();
    plain[i] = r % 7 == 0 ? static_cast<uint8_t>(r >> 8) : static_cast<uint8_t>(i / 997 % 5);
  }
  return plain;
}

void WriteBytes(const std::string& path, const tbw::Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

class CompressedRegistration : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vellora-comp-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    cache_.resize(3 * TB_CHUNK_COST);
  }
  void TearDown() override {
    TbInit("/nonexistent");  // forget what the test registered
    TbSetCache(nullptr, 0);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  // Registers dir_ with a cache of three chunks; the result of TbInit.
  int32_t Register() {
    const int32_t men = TbInit(dir_.c_str());
    TbSetCache(cache_.data(), static_cast<uint32_t>(cache_.size()));
    return men;
  }

  std::string dir_;
  std::vector<char> cache_;
};

TEST_F(CompressedRegistration, EveryEntryReadsAsThePlainFileUnderBothNames) {
  const tbw::Bytes plain = KpkTable(7);
  const tbw::Bytes packed = tbw::CompressTable(plain);
  ASSERT_LT(packed.size(), plain.size());
  for (const char* name : {"kpk.nbw.emd", "kpknbw.emd"}) {
    WriteBytes(Path(name), packed);
    ASSERT_EQ(Register(), 3) << name;
    const TbDescriptor& d = tb_descriptors[KPK];
    ASSERT_NE(d.comp_info[0], nullptr) << name;
    EXPECT_EQ(std::string(d.path[0]), Path(name));
    EXPECT_NE(tb_decoder, nullptr) << "a compressed file needs the decoder";
    // Across every block, the short last one included, in an order that
    // makes the three chunks of the cache turn over.
    for (int32_t i = 0; i < KPK_WHITE_LENGTH; i += 13)
      ASSERT_EQ(TbReadEntry(KPK, 0, i), static_cast<int8_t>(plain[i])) << name << " index " << i;
    for (int32_t i = KPK_WHITE_LENGTH - 1; i >= 0; i -= 4099)
      ASSERT_EQ(TbReadEntry(KPK, 0, i), static_cast<int8_t>(plain[i])) << name << " index " << i;
    EXPECT_NE(d.path[0], nullptr) << "no read failed";
    std::filesystem::remove(Path(name));
  }
}

TEST_F(CompressedRegistration, ThePlainFileWinsAndNeedsNoDecoder) {
  const tbw::Bytes plain = KpkTable(8);
  WriteBytes(Path("kpk.nbw"), plain);
  WriteBytes(Path("kpk.nbw.emd"), tbw::CompressTable(KpkTable(9)));
  ASSERT_EQ(Register(), 3);
  EXPECT_EQ(std::string(tb_descriptors[KPK].path[0]), Path("kpk.nbw"));
  EXPECT_EQ(tb_descriptors[KPK].comp_info[0], nullptr);
  EXPECT_EQ(tb_decoder, nullptr);
  EXPECT_EQ(TbReadEntry(KPK, 0, 5000), static_cast<int8_t>(plain[5000]));
}

TEST_F(CompressedRegistration, ABlockThatCannotBeDecodedSwitchesItsTableOff) {
  const tbw::Bytes plain = KpkTable(10);
  tbw::Bytes packed = tbw::CompressTable(plain);
  WriteBytes(Path("kpk.nbw.emd"), packed);
  ASSERT_EQ(Register(), 3);
  // Cut the file inside its last block after registration.
  std::filesystem::resize_file(Path("kpk.nbw.emd"), packed.size() - 1);
  EXPECT_EQ(TbReadEntry(KPK, 0, 0), static_cast<int8_t>(plain[0]));
  EXPECT_EQ(TbProbe(KPK, 0, KPK_WHITE_LENGTH - 1), TB_NO_VALUE);
  EXPECT_EQ(tb_descriptors[KPK].path[0], nullptr);
}

// Messages of a compressed file that opens but fails, through the engine.
struct MessageCase {
  const char* what;
  int block_bits;
  int damage;  // 0 none, 1 the header's checksum, 2 the file cut in its header, 3 a foreign banner, 4 wrong length
  const char* line;  // the path stands where %s is
  int exit_code;
};

TEST(CompressedMessages, EachFailedCheckHasItsLine) {
  const MessageCase cases[] = {
      {"block size", 14, 0, "*** %s: Unsupported block size 16384", 1},
      {"header checksum", 13, 1, "*** Unable to read %s - file broken", 1},
      {"cut header", 13, 2, "*** Unable to read %s - read error", 1},
      {"other compressor", 13, 3, "%s: compressed in a format this engine does not read; left out", 0},
      {"decoded length", 13, 4, "*** %s corrupted", 1},
  };
  for (const MessageCase& c : cases) {
    EngineProcess e;
    tbw::Bytes plain = KpkTable(11);
    if (c.damage == 4) plain.pop_back();
    tbw::CompressOptions options;
    options.block_bits = c.block_bits;
    tbw::Bytes packed = tbw::CompressTable(plain, options);
    if (c.damage == 1) packed[64 + 16] ^= 1;  // a byte of the CRC pairs, inside the checked area
    if (c.damage == 2) packed.resize(90);
    if (c.damage == 3) packed[10] ^= 0x20;
    e.WriteFile("vellora.ini", "TbPath: D\n");
    std::filesystem::create_directories(e.Dir() + "/D");
    WriteBytes(e.Dir() + "/D/kpk.nbw.emd", packed);
    ASSERT_TRUE(e.Start());
    e.Send("quit\n");
    int code = -1;
    ASSERT_TRUE(e.WaitExit(10000, &code)) << c.what;
    EXPECT_EQ(code, c.exit_code) << c.what;
    std::string line = c.line;
    line.replace(line.find("%s"), 2, "D/kpk.nbw.emd");
    EXPECT_NE(e.Output().find(line + "\n"), std::string::npos) << c.what << "\n" << e.Output();
    EXPECT_EQ(FailedStartPhraseIn(e.Output()), nullptr) << c.what;
    if (c.exit_code == 0) {
      EXPECT_NE(e.Output().find("No Nalimov Endgame Bases found\n"), std::string::npos);
    }
  }
}

}  // namespace
