// The engine's tablebase answers against an independent oracle: Debian's
// distance-to-mate tables of the three-man endings, converted into the
// engine's plain tables by the oracle's tool at build time.
//
// First the oracle's own conventions on known positions; then every legal
// position of the five classes, in both colour orientations and with either
// side to move, through the search's tablebase step (material count, class
// lookup, piece maps, the descriptor's index function, the probe through
// the chunk cache) against the score the oracle's verdict implies; then the
// built engine started beside the converted files.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/table.h"
#include "oracle/oracle_position.h"
#include "search/tb_step.h"
#include "support/engine_process.h"
#include "support/position_support.h"
#include "tablebase/cache.h"
#include "tablebase/descriptors.h"
#include "tablebase/material.h"
#include "tablebase/registration.h"

#ifdef VELLORA_ORACLE_TABLES
#include "oracle/oracle.h"
#endif

namespace {

#ifdef VELLORA_ORACLE_TABLES

using oracle::Outcome;
using oracle::Position;
using oracle::Verdict;

constexpr int32_t MAX_REPORTS = 5;
// King pairs of the sampled walk: every n-th, each with all squares of the man.
constexpr int32_t SAMPLE_STRIDE = 29;
constexpr int REPLY_MS = 20000;

int32_t KindOf(const std::string& cls) {
  for (const oracle::ThreeManClass& c : oracle::THREE_MAN_CLASSES)
    if (cls == c.name) return c.kind;
  ADD_FAILURE() << "no three-man class " << cls;
  return TB_NONE;
}

const TbDescriptor& DescriptorOf(const std::string& name) {
  for (const TbDescriptor& d : tb_descriptors)
    if (name == d.name) return d;
  ADD_FAILURE() << "no class " << name;
  return tb_descriptors[0];
}

std::string FileName(const std::string& cls, int32_t side) { return cls + (side == 0 ? ".nbw" : ".nbb"); }

std::string OracleFile(const std::string& name) { return std::string(VELLORA_ORACLE_FILES) + "/" + name; }

Verdict Probe(const std::string& fen) {
  Position p;
  EXPECT_TRUE(oracle::ParseFen(fen, p)) << fen;
  return oracle::Probe(p);
}

class OracleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    opened_ = oracle::Open(VELLORA_ORACLE_TABLES, error);
    error_ = error;
  }
  static void TearDownTestSuite() { oracle::Close(); }
  void SetUp() override { ASSERT_TRUE(opened_) << error_; }

  static bool opened_;
  static std::string error_;
};
bool OracleTest::opened_ = false;
std::string OracleTest::error_;

// --- The oracle's conventions ---

using OracleConventions = OracleTest;

TEST_F(OracleConventions, KnownPositions) {
  const struct {
    const char* fen;
    Outcome outcome;
    int32_t moves;
    const char* what;
  } CASES[] = {
      {"6k1/Q7/6K1/8/8/8/8/8 w - -", Outcome::WIN, 1, "Qg7 mates"},
      {"6k1/6Q1/6K1/8/8/8/8/8 b - -", Outcome::LOSS, 0, "mated"},
      {"7k/5K2/6Q1/8/8/8/8/8 b - -", Outcome::DRAW, 0, "stalemate"},
      {"8/8/8/8/8/6k1/q7/6K1 b - -", Outcome::WIN, 1, "Black's Qg2 mates"},
      {"8/8/8/8/8/6k1/q7/6K1 w - -", Outcome::LOSS, 1, "White is mated next move"},
      {"k7/2K5/8/8/8/8/8/1R6 w - -", Outcome::WIN, 1, "Ra1 mates"},
      {"7k/5K2/8/8/8/8/8/6R1 w - -", Outcome::WIN, 1, "Rh1 mates"},
      {"8/8/8/8/3k4/4Q3/8/K7 b - -", Outcome::DRAW, 0, "the queen is lost"},
      {"7k/7P/6K1/8/8/8/8/8 b - -", Outcome::DRAW, 0, "stalemate behind the pawn"},
      {"4k3/4P3/4K3/8/8/8/8/8 b - -", Outcome::DRAW, 0, "stalemate before the promotion square"},
      {"8/8/8/3k4/8/8/2N5/K7 w - -", Outcome::DRAW, 0, "a knight cannot mate"},
      {"8/8/8/3k4/8/8/2B5/K7 b - -", Outcome::DRAW, 0, "a bishop cannot mate"},
      {"6k1/6Q1/6K1/8/8/8/8/8 w - -", Outcome::UNKNOWN, 0, "the side not to move is in check"},
      {"8/8/8/8/8/8/8/KkQ5 w - -", Outcome::UNKNOWN, 0, "kings touch"},
  };
  for (const auto& c : CASES) {
    const Verdict v = Probe(c.fen);
    EXPECT_EQ(v.outcome, c.outcome) << c.fen << " (" << c.what << "): " << oracle::Describe(v);
    if (v.outcome == c.outcome && (c.outcome == Outcome::WIN || c.outcome == Outcome::LOSS)) {
      EXPECT_EQ(v.moves, c.moves) << c.fen << " (" << c.what << ")";
    }
  }
}

TEST_F(OracleConventions, StoredValuesAndScores) {
  const struct {
    Verdict v;
    int32_t stored, score;
  } CASES[] = {
      {{Outcome::WIN, 1}, 126, 32766},   {{Outcome::WIN, 10}, 117, 32757},
      {{Outcome::LOSS, 0}, -126, -32766}, {{Outcome::LOSS, 16}, -110, -32750},
      {{Outcome::DRAW, 0}, 0, 0},
  };
  for (const auto& c : CASES) {
    EXPECT_EQ(oracle::StoredValue(c.v), c.stored) << oracle::Describe(c.v);
    EXPECT_EQ(oracle::ProbeScore(c.v), c.score) << oracle::Describe(c.v);
  }
}

// Published facts: the longest mate with king and queen takes 10 moves,
// with king and rook 16, with king and pawn 28; a lone knight or bishop never wins; the lone king
// never wins; every legal position has a value.
TEST_F(OracleConventions, LongestMatesOfEachClass) {
  const struct {
    const char* cls;
    int32_t longest_win;  // 0: no position is won
  } CASES[] = {{"kqk", 10}, {"krk", 16}, {"kpk", 28}, {"knk", 0}, {"kbk", 0}};
  for (const auto& c : CASES) {
    const int32_t kind = KindOf(c.cls);
    int32_t longest = 0, losses_of_the_man = 0, unknown = 0;
    for (int32_t side = 0; side < 2; ++side)
      oracle::ForEachLegal(kind, side, 1, [&](const Position& p) {
        const Verdict v = oracle::Probe(p);
        const bool man_wins = (v.outcome == Outcome::WIN) == (p.side == 0);
        if (v.outcome == Outcome::UNKNOWN) ++unknown;
        if (v.outcome == Outcome::WIN || v.outcome == Outcome::LOSS) {
          if (!man_wins) ++losses_of_the_man;
          if (v.outcome == Outcome::WIN && v.moves > longest) longest = v.moves;
        }
      });
    EXPECT_EQ(longest, c.longest_win) << c.cls;
    EXPECT_EQ(losses_of_the_man, 0) << c.cls;
    EXPECT_EQ(unknown, 0) << c.cls;
  }
}

// --- The converted files ---

TEST(OracleFiles, HaveTheLengthsOfTheirTables) {
  const struct {
    const char* cls;
    uintmax_t white, black;
  } LENGTHS[] = {{"kpk", 81664, 84012},
                  {"knk", 26282, 28644},
                  {"kbk", 27243, 28644},
                  {"krk", 27030, 28644},
                  {"kqk", 25629, 28644}};
  for (const auto& c : LENGTHS)
    for (int32_t side = 0; side < 2; ++side) {
      const std::string path = OracleFile(FileName(c.cls, side));
      std::error_code ec;
      EXPECT_EQ(std::filesystem::file_size(path, ec), side == 0 ? c.white : c.black) << path << " " << ec.message();
    }
}

// --- Real truth through the engine's path ---

class OracleTruth : public OracleTest {
 protected:
  static void SetUpTestSuite() {
    OracleTest::SetUpTestSuite();
    registered_ = TbInit(VELLORA_ORACLE_FILES);
    cache_.resize(CACHE_BYTES);
    TbSetCache(cache_.data(), static_cast<uint32_t>(cache_.size()));
  }
  static void TearDownTestSuite() {
    // Nothing stays registered for the tests that follow in this process.
    char empty[] = "/tmp/vellora-no-tables-XXXXXX";
    if (mkdtemp(empty) != nullptr) {
      TbInit(empty);
      std::filesystem::remove(empty);
    }
    TbSetCache(nullptr, 0);
    OracleTest::TearDownTestSuite();
  }
  void SetUp() override {
    OracleTest::SetUp();
    ASSERT_EQ(registered_, 3) << "the converted tables in " << VELLORA_ORACLE_FILES;
  }

  // One position through the search's step; false after a report.
  bool Check(const Position& p, int32_t expected_class, int32_t& reports) {
    const std::string fen = oracle::Fen(p);
    const Verdict v = oracle::Probe(p);
    Table t;
    int32_t score = 0;
    bool answered = false;
    if (SetFen(t, fen)) answered = TablebaseValue(t, score);
    const bool ok = v.outcome != Outcome::UNKNOWN && answered && score == oracle::ProbeScore(v) &&
                    tb_class == expected_class;
    if (!ok && reports++ < MAX_REPORTS)
      ADD_FAILURE() << fen << ": the oracle says " << oracle::Describe(v) << " (score " << oracle::ProbeScore(v)
                    << "), the engine " << (answered ? std::to_string(score) : std::string("no value")) << " in class "
                    << tb_class << " (expected " << expected_class << ")";
    return ok;
  }

  // Every legal position of the five classes (every stride-th king pair),
  // as the class names it and with colours reversed.
  void CheckAll(int32_t stride) {
    for (const oracle::ThreeManClass& c : oracle::THREE_MAN_CLASSES) {
      const int32_t id = DescriptorOf(c.name).id;
      for (int32_t side = 0; side < 2; ++side) {
        int32_t reports = 0;
        uint64_t checked = 0, wrong = 0;
        oracle::ForEachLegal(c.kind, side, stride, [&](const Position& p) {
          checked += 2;
          wrong += !Check(p, id, reports);
          wrong += !Check(oracle::Reversed(p), -id, reports);
        });
        EXPECT_GT(checked, 0u) << c.name;
        EXPECT_EQ(wrong, 0u) << FileName(c.name, side) << ": " << wrong << " of " << checked << " positions";
      }
    }
  }

  static constexpr size_t CACHE_BYTES = 4u << 20;
  static int32_t registered_;
  static std::vector<char> cache_;
};
int32_t OracleTruth::registered_ = 0;
std::vector<char> OracleTruth::cache_;

TEST_F(OracleTruth, SampledPositions) { CheckAll(SAMPLE_STRIDE); }

using SlowOracleTruth = OracleTruth;
TEST_F(SlowOracleTruth, EveryLegalPosition) { CheckAll(1); }

// --- The built engine beside the converted files ---

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::vector<std::vector<std::string>> WordsOfLines(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    lines.emplace_back();
    for (std::string w; words >> w;) lines.back().push_back(w);
  }
  return lines;
}

// What one engine move printed: the score of its last thinking line
// ("depth score time nodes moves...") and the move of its reply line.
struct Reply {
  std::string score, move, text;
};

Reply WaitForMove(EngineProcess& e, int timeout_ms) {
  const auto start = std::chrono::steady_clock::now();
  Reply r;
  while (r.move.empty() && SecondsSince(start) * 1000 < timeout_ms) {
    e.WaitForLine("\x01", 20);  // reads whatever arrived meanwhile
    r.text = e.SinceMark();
    for (const std::vector<std::string>& w : WordsOfLines(r.text)) {
      if (w.size() >= 5 && std::isdigit(static_cast<unsigned char>(w[0][0]))) r.score = w[1];
      if (w.size() == 2 && w[0] == "move") r.move = w[1];
    }
  }
  return r;
}

// The men of a position as edit-mode words, White's then Black's.
std::string EditCommands(const Position& p) {
  std::string out = "new\nforce\nedit\n#\n";
  for (int32_t c = 0; c < 2; ++c) {
    if (c == 1) out += "c\n";
    for (int32_t i = 0; i < p.count[c]; ++i) {
      const int32_t s = p.men[c][i].square;
      out += std::string(1, " PNBRQK"[p.men[c][i].kind]) + static_cast<char>('a' + s % 8) +
             static_cast<char>('1' + s / 8) + "\n";
    }
  }
  return out + ".\n" + (p.side == 0 ? "white\n" : "black\n");
}

// The position after a quiet move of the side to move.
Position Played(Position p, const std::string& move) {
  const int32_t from = (move[1] - '1') * 8 + (move[0] - 'a'), to = (move[3] - '1') * 8 + (move[2] - 'a');
  for (int32_t i = 0; i < p.count[p.side]; ++i)
    if (p.men[p.side][i].square == from) p.men[p.side][i].square = to;
  p.side ^= 1;
  return p;
}

using OracleEngine = OracleTest;

// Started with the files in its directory (no settings file: the table
// path is empty, the current directory) or with TbPath: naming their
// directory, the engine announces the three-man tables, and from a rook
// ending it scores the oracle's mate and plays a move that keeps it.
TEST_F(OracleEngine, LoadsTheTablesAndPlaysFromThem) {
  const std::string in_place = "in its own directory", by_path = "through TbPath:";
  const char* const fen = "8/8/8/8/4k3/8/8/R3K3 w - -";
  const Verdict before = Probe(fen);
  ASSERT_EQ(before.outcome, Outcome::WIN) << fen;
  for (const std::string& how : {in_place, by_path}) {
    EngineProcess e;
    std::string ini = "TbPath: " + std::string(VELLORA_ORACLE_FILES) + "\n";
    if (how == in_place) {
      for (const oracle::ThreeManClass& c : oracle::THREE_MAN_CLASSES)
        for (int32_t side = 0; side < 2; ++side) {
          std::ifstream f(OracleFile(FileName(c.name, side)), std::ios::binary);
          std::ostringstream bytes;
          bytes << f.rdbuf();
          e.WriteFile(FileName(c.name, side), bytes.str());
        }
      ini = "hash: 16\n";
    }
    ASSERT_TRUE(e.Start(&ini)) << how;
    EXPECT_TRUE(e.WaitForLine("Loading 3-man Endgame  Bases...")) << how << ": " << e.Output();

    Position p;
    ASSERT_TRUE(oracle::ParseFen(fen, p));
    e.Send(EditCommands(p) + "sd 3\npost\n");
    ASSERT_TRUE(e.Sync()) << how;
    e.Mark();
    e.SendLine("go");
    const Reply reply = WaitForMove(e, REPLY_MS);
    EXPECT_EQ(reply.score, std::to_string(oracle::ProbeScore(before))) << how << ": " << reply.text;
    ASSERT_EQ(reply.move.size(), 4u) << how << ": " << reply.text;
    const Verdict after = oracle::Probe(Played(p, reply.move));
    EXPECT_EQ(after.outcome, Outcome::LOSS) << how << ": " << reply.move;
    EXPECT_EQ(after.moves, before.moves - 1) << how << ": " << reply.move;
  }
}

#else

TEST(OracleTruth, NeedsTheOracle) {
  GTEST_SKIP() << "no tablebase oracle: install gaviotatb and libgaviotatb-dev (scripts/setup.sh --test)";
}

#endif

}  // namespace
