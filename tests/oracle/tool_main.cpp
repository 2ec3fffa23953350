// The oracle's tool for the tests.
//
//   vellora_tb_oracle convert ORACLE_DIR OUT_DIR
//     writes the engine's plain tables of the five three-man classes, both
//     sides to move (kpk.nbw ... kqk.nbb), into OUT_DIR: every legal
//     position of a class gets its index from the engine's own index
//     function, with the piece maps filled as the search fills them, and its
//     value from the oracle; an index that no legal position reaches holds
//     127. Two positions of different values on one index, an index at or
//     past the table's length, or a position the oracle cannot answer stop
//     it with status 1 and nothing written.
//
//   vellora_tb_oracle probe ORACLE_DIR FEN
//     prints the oracle's verdict for the side to move: "win N" (mates in
//     N moves), "loss N" (is mated in N moves) or "draw".
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board/table.h"
#include "oracle/oracle.h"
#include "oracle/oracle_position.h"
#include "support/position_support.h"
#include "tablebase/descriptors.h"
#include "tablebase/index/enumeration.h"

namespace {

constexpr int16_t UNSET = -1000;

struct TableFile {
  std::string name;
  std::vector<int8_t> bytes;
};

const TbDescriptor* DescriptorOf(const char* name) {
  for (const TbDescriptor& d : tb_descriptors)
    if (std::string(d.name) == name) return &d;
  return nullptr;
}

bool Fail(const std::string& message) {
  std::fprintf(stderr, "vellora_tb_oracle: %s\n", message.c_str());
  return false;
}

// One class and side: the values by index, checked as they come.
bool Convert(const oracle::ThreeManClass& c, int32_t side, TableFile& out) {
  const TbDescriptor* d = DescriptorOf(c.name);
  if (d == nullptr || d->index_fn[side] == nullptr) return Fail(std::string("no index function for ") + c.name);
  const uint32_t length = static_cast<uint32_t>(d->length[side]);
  std::vector<int16_t> values(length, UNSET);
  std::vector<std::string> witness(length);
  bool ok = true;
  uint64_t positions = 0;
  int32_t longest_win = 0, longest_loss = -1;
  oracle::ForEachLegal(c.kind, side, 1, [&](const oracle::Position& p) {
    if (!ok) return;
    ++positions;
    const std::string fen = oracle::Fen(p);
    Table t;
    if (!SetFen(t, fen)) {
      ok = Fail("the engine cannot set up " + fen);
      return;
    }
    TbPieceMap white, black;
    TbFillPieceMaps(t.Array, white, black);
    const uint32_t index = d->index_fn[side](white, black, TB_NO_EP, 0);
    if (index >= length) {
      ok = Fail(fen + ": index " + std::to_string(index) + " at or past the length " + std::to_string(length));
      return;
    }
    const oracle::Verdict v = oracle::Probe(p);
    if (v.outcome == oracle::Outcome::UNKNOWN) {
      ok = Fail(fen + ": the oracle has no value");
      return;
    }
    if (v.outcome == oracle::Outcome::WIN && v.moves > longest_win) longest_win = v.moves;
    if (v.outcome == oracle::Outcome::LOSS && v.moves > longest_loss) longest_loss = v.moves;
    const int16_t value = static_cast<int16_t>(oracle::StoredValue(v));
    if (values[index] != UNSET && values[index] != value) {
      ok = Fail(fen + " (" + std::to_string(value) + ") and " + witness[index] + " (" + std::to_string(values[index]) +
                ") share index " + std::to_string(index));
      return;
    }
    values[index] = value;
    witness[index] = fen;
  });
  if (!ok) return false;

  out.name = std::string(c.name) + (side == 0 ? ".nbw" : ".nbb");
  out.bytes.resize(length);
  uint32_t reached = 0;
  for (uint32_t i = 0; i < length; ++i) {
    reached += values[i] != UNSET;
    out.bytes[i] = static_cast<int8_t>(values[i] == UNSET ? oracle::NO_POSITION : values[i]);
  }
  const std::string loss = longest_loss < 0 ? "none" : std::to_string(longest_loss);
  std::printf("%-8s %7llu positions, %6u of %6u indices, longest win %2d, longest loss %s\n", out.name.c_str(),
              static_cast<unsigned long long>(positions), reached, length, longest_win, loss.c_str());
  return true;
}

bool WriteAll(const std::vector<TableFile>& tables, const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (const TableFile& t : tables) {
    // Through a scratch name, so that no file of the wrong length is ever
    // left behind under the table's name.
    const std::string path = dir + "/" + t.name, scratch = path + ".part";
    std::ofstream f(scratch, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(t.bytes.data()), static_cast<std::streamsize>(t.bytes.size()));
    f.close();
    if (!f) return Fail("cannot write " + scratch);
    std::filesystem::rename(scratch, path, ec);
    if (ec) return Fail("cannot rename " + scratch + ": " + ec.message());
  }
  return true;
}

int ConvertCommand(const std::string& out_dir) {
  TbBuildEnumerations();
  std::vector<TableFile> tables;
  for (const oracle::ThreeManClass& c : oracle::THREE_MAN_CLASSES)
    for (int32_t side = 0; side < 2; ++side) {
      tables.emplace_back();
      if (!Convert(c, side, tables.back())) return 1;
    }
  return WriteAll(tables, out_dir) ? 0 : 1;
}

int ProbeCommand(const std::string& fen) {
  oracle::Position p;
  if (!oracle::ParseFen(fen, p)) {
    Fail("cannot read the position " + fen);
    return 1;
  }
  const oracle::Verdict v = oracle::Probe(p);
  if (v.outcome == oracle::Outcome::UNKNOWN) {
    Fail("the oracle has no value for " + fen);
    return 1;
  }
  std::printf("%s\n", oracle::Describe(v).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || (std::string(argv[1]) != "convert" && std::string(argv[1]) != "probe")) {
    std::fprintf(stderr, "usage: vellora_tb_oracle convert ORACLE_DIR OUT_DIR\n"
                         "       vellora_tb_oracle probe ORACLE_DIR FEN\n");
    return 2;
  }
  std::string error;
  if (!oracle::Open(argv[2], error)) {
    Fail(error);
    return 1;
  }
  const int status = std::string(argv[1]) == "convert" ? ConvertCommand(argv[3]) : ProbeCommand(argv[3]);
  oracle::Close();
  return status;
}
