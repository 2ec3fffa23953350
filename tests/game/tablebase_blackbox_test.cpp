// The built engine with table files beside it: the start-up line, names
// that are not files, the one line and exit status of a broken file, moves
// decided by planted entries whatever the cache size or through the
// compressor's files, a table cut short after start-up, the cache block's
// size, and set-ups that no table numbers.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "board/table.h"
#include "search/search_support.h"
#include "support/engine_process.h"
#include "support/failed_start.h"
#include "support/position_support.h"
#include "support/tb_files.h"
#include "support/tool_process.h"
#include "tablebase/cache.h"
#include "tb_compress/writer.h"

namespace {

using tbfiles::ClassOf;

constexpr int EXIT_MS = 20000;

// The line the start-up prints after the banner's empty line.
std::string LineAfterBanner(const std::string& output) {
  const std::vector<std::string> lines = Lines(output);
  for (size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i].empty()) return lines[i + 1];
  return "";
}

// A table file in the engine's directory (or a subdirectory of it), at its
// length plus change.
void PutTable(EngineProcess& e, const std::string& subdir, const char* name, int32_t side, int64_t change = 0) {
  std::string dir = e.Dir();
  if (!subdir.empty()) {
    dir += "/" + subdir;
    mkdir(dir.c_str(), 0755);
  }
  ASSERT_FALSE(tbfiles::MakeTable(dir, ClassOf(name), side, change).empty()) << name;
}

struct TableFile {
  const char* subdir;
  const char* name;
  int32_t side;
  int64_t change;
};

TEST(TablebaseStartup, TheLineNamesTheMenOfTheLargestClassFound) {
  struct Case {
    const char* ini;
    std::vector<TableFile> files;
    const char* line;
  } cases[] = {
      {"hash: 1", {{"", "krk", 0, 0}}, "Loading 3-man Endgame  Bases..."},
      {"hash: 1", {{"", "kpk", 1, 0}}, "Loading 3-man Endgame  Bases..."},
      {"hash: 1", {{"", "kpk", 0, 0}, {"", "krkn", 1, 0}}, "Loading 4-man Endgame  Bases..."},
      {"TbPath: tb", {{"tb", "kqkr", 0, 0}}, "Loading 4-man Endgame  Bases..."},
      {"TbPath: none;tb", {{"tb", "kqk", 1, 0}}, "Loading 3-man Endgame  Bases..."},
      {"TbPath: tb;", {{"", "kbkn", 1, 0}}, "Loading 4-man Endgame  Bases..."},
      {"TbPath: tb", {{"", "kbkn", 1, 0}}, "No Nalimov Endgame Bases found"},
      // The first directory's good file wins: the broken one is never opened.
      {"TbPath: a,b", {{"a", "krk", 0, 0}, {"b", "krk", 0, 6}}, "Loading 3-man Endgame  Bases..."},
  };
  for (const Case& c : cases) {
    EngineProcess e;
    e.WriteFile("vellora.ini", c.ini);
    for (const TableFile& f : c.files) PutTable(e, f.subdir, f.name, f.side, f.change);
    ASSERT_TRUE(e.Start());
    e.Send("quit\n");
    int code = -1;
    ASSERT_TRUE(e.WaitExit(EXIT_MS, &code)) << c.ini;
    EXPECT_EQ(code, 0) << c.ini;
    EXPECT_EQ(LineAfterBanner(e.Output()), c.line) << c.ini << "\n" << e.Output();
    EXPECT_EQ(e.Log(), e.Output()) << c.ini;
  }
}

// A directory, a FIFO or a device under a table's name is no table: the
// start goes on at once, as if the name were not there.
TEST(TablebaseStartup, NamesThatAreNotFilesArePassedOver) {
  constexpr int START_MS = 5000;
  const tbw::Bytes packed =
      tbw::CompressTable(tbw::Bytes(static_cast<size_t>(tbfiles::TableLength(ClassOf("krk"), 0)), 0));
  struct Case {
    const char* ini;
    const char* odd;  // the name that is not a file
    std::vector<TableFile> files;
    bool compressed_beside;  // krk.nbw.emd beside it
    const char* line;
  } cases[] = {
      {"hash: 1", "krk.nbw", {}, false, "No Nalimov Endgame Bases found"},
      {"TbPath: tb", "tb/kqk.nbb", {{"tb", "krkn", 0, 0}}, false, "Loading 4-man Endgame  Bases..."},
      {"hash: 1", "krk.nbw", {}, true, "Loading 3-man Endgame  Bases..."},
  };
  for (tbfiles::NotAFile kind : tbfiles::NOT_A_FILE) {
    for (const Case& c : cases) {
      const std::string what = std::string(tbfiles::NameOf(kind)) + " " + c.odd;
      EngineProcess e;
      e.WriteFile("vellora.ini", c.ini);
      mkdir((e.Dir() + "/tb").c_str(), 0755);
      ASSERT_TRUE(tbfiles::MakeNotAFile(e.Dir() + "/" + c.odd, kind)) << what;
      for (const TableFile& f : c.files) PutTable(e, f.subdir, f.name, f.side, f.change);
      if (c.compressed_beside) e.WriteFile("krk.nbw.emd", std::string(packed.begin(), packed.end()));
      ASSERT_TRUE(e.Start());
      e.Send("quit\n");
      int code = -1;
      EXPECT_TRUE(e.WaitExit(START_MS, &code)) << what << ": no end of the start\n" << e.Output();
      EXPECT_EQ(code, 0) << what;
      EXPECT_EQ(LineAfterBanner(e.Output()), c.line) << what << "\n" << e.Output();
    }
  }
}

// A broken file ends the start: exactly one line, the last, names it; the
// status is 1; the line does not reach the log; nothing reads as a failed
// start to xboard.
TEST(TablebaseStartup, ABrokenFileEndsTheStartWithOneLine) {
  struct Case {
    const char* ini;
    std::vector<TableFile> files;
    const char* line;
  } cases[] = {
      {"hash: 1", {{"", "krk", 0, 6}}, "*** krk.nbw corrupted"},
      {"hash: 1", {{"", "krk", 0, 0}, {"", "kqkr", 1, -1}}, "*** kqkr.nbb corrupted"},
      {"TbPath: tb", {{"tb", "kpk", 0, -81664}}, "*** tb/kpk.nbw corrupted"},
      {"TbPath: a;b", {{"a", "knk", 1, 8192}, {"b", "knk", 1, 0}}, "*** a/knk.nbb corrupted"},
  };
  for (const Case& c : cases) {
    EngineProcess e;
    e.WriteFile("vellora.ini", c.ini);
    for (const TableFile& f : c.files) PutTable(e, f.subdir, f.name, f.side, f.change);
    ASSERT_TRUE(e.Start());
    int code = -1;
    ASSERT_TRUE(e.WaitExit(EXIT_MS, &code, false)) << c.ini;
    EXPECT_EQ(code, 1) << c.ini;
    const std::vector<std::string> lines = Lines(e.Output());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), c.line) << e.Output();
    int fatal_lines = 0;
    for (const std::string& line : lines) fatal_lines += line.rfind("***", 0) == 0;
    EXPECT_EQ(fatal_lines, 1) << e.Output();
    EXPECT_EQ(FailedStartPhraseIn(e.Output()), nullptr) << e.Output();
    EXPECT_EQ(e.Log().find("***"), std::string::npos) << e.Log();
  }
}

// The move of a reply line ("move e2e4 "), empty for another line.
std::string ReplyOf(const std::string& text) {
  for (const std::string& line : Lines(text)) {
    std::istringstream words(line);
    std::string first, move;
    if (words >> first >> move && first == "move" && line == "move " + move) return move;
  }
  return "";
}

// Sends a line that starts a search, waits for the reply and only then
// syncs, so that no waiting input cuts the search short.
std::string AskMove(EngineProcess& e, const std::string& lines) {
  e.Mark();
  e.Send(lines);
  for (int waited = 0; waited < EXIT_MS; waited += 20) {
    if (!ReplyOf(e.SinceMark()).empty()) {
      EXPECT_TRUE(e.Sync());
      return e.SinceMarkBeforeSync();
    }
    e.WaitForLine("\x01", 20);  // reads whatever arrived meanwhile
  }
  ADD_FAILURE() << "no reply to " << lines << ": " << e.SinceMark();
  return e.SinceMark();
}

// Scores of the thinking lines: depth, score, time, nodes, then the line.
std::vector<long long> Scores(const std::string& out) {
  std::vector<long long> scores;
  for (const std::string& line : Lines(out)) {
    std::istringstream words(line);
    long long depth, score, time, nodes;
    std::string move;
    if (words >> depth >> score >> time >> nodes >> move) scores.push_back(score);
  }
  return scores;
}

// White: Ke1, Ra1; Black: Ke5; White to move. Two replies of White lead to
// positions whose Black-to-move entries say Black loses; every other entry
// of the sparse tables is a draw.
const char* const KRK_FEN = "8/8/8/4k3/8/8/8/R3K3 w - -";
const char* const KRK_EDIT = "force\nedit\n#\nKe1\nRa1\nc\nKe5\n.\n";

void PlantKrk(EngineProcess& e) {
  PutTable(e, "", "krk", 0);
  PutTable(e, "", "krk", 1);
  Table root;
  ASSERT_TRUE(SetFen(root, KRK_FEN));
  const std::pair<const char*, int8_t> plants[] = {{"a1a4", -10}, {"e1f2", -20}};
  for (const auto& [move, stored] : plants) {
    MoveList legal;
    LegalRoots(root, legal);
    const Move* m = FindMove(legal, move);
    ASSERT_NE(m, nullptr);
    Table child = root;
    child.DoMove(m->posFrom, m->posTo, m->posInfo);
    child.side ^= 1;
    ASSERT_TRUE(tbfiles::PlantByte(e.Dir() + "/krk.nbb", tbfiles::IndexOf(child, ClassOf("krk"), 1, false), stored));
  }
}

// With a cache the planted entries decide the move and its score; without
// one (a size of 0 or less) every probe says "no value" and the position is
// searched. Sizes of 4096 MB and more are cut to a block the cache can take.
TEST(TablebaseSearch, PlantedEntriesDecideTheMoveWhenThereIsACache) {
  struct Case {
    const char* ini;
    bool cache;
  } cases[] = {
      {"hash: 1", true},
      {"TBCacheSize: 1", true},
      {"TBCacheSize: 4096", true},
      {"TBCacheSize: 99999", true},
      {"TBCacheSize: 0", false},
      {"TBCacheSize: -5", false},
      {"TBCacheSize: none", false},
  };
  for (const Case& c : cases) {
    EngineProcess e;
    e.WriteFile("vellora.ini", std::string("hash: 1 ") + c.ini);
    PlantKrk(e);
    ASSERT_TRUE(e.Start());
    ASSERT_TRUE(e.Sync());
    EXPECT_NE(e.Output().find("Loading 3-man Endgame  Bases...\n"), std::string::npos) << c.ini;
    const std::string out = AskMove(e, std::string(KRK_EDIT) + "sd 3\npost\ngo\n");
    const std::vector<long long> scores = Scores(out);
    ASSERT_FALSE(scores.empty()) << c.ini << "\n" << out;
    if (c.cache) {
      EXPECT_EQ(ReplyOf(out), "e1f2") << c.ini << "\n" << out;
      EXPECT_EQ(scores.back(), 32660) << c.ini << "\n" << out;
    } else {
      EXPECT_FALSE(ReplyOf(out).empty()) << c.ini;
      for (long long s : scores) EXPECT_LT(s, TB_WIN_BASE) << c.ini << "\n" << out;
    }
    EXPECT_TRUE(e.Sync()) << c.ini;
  }
}

// The same tables through the compressor command, the plain files gone: the
// compressed ones decide the move as the plain ones do.
TEST(TablebaseSearch, TablesMadeByTheCompressorDecideTheMoveAsThePlainOnes) {
  EngineProcess e;
  e.WriteFile("vellora.ini", "hash: 1");
  PlantKrk(e);
  for (const char* name : {"krk.nbw", "krk.nbb"}) {
    ToolOptions options;
    options.dir = e.Dir();
    const ToolRun run = RunTool(CompressToolPath(), {name, std::string(name) + ".emd"}, options);
    ASSERT_TRUE(run.ended && run.status == 0) << name << ": " << run.err;
    ASSERT_EQ(std::remove((e.Dir() + "/" + name).c_str()), 0);
  }
  ASSERT_TRUE(e.Start());
  ASSERT_TRUE(e.Sync());
  ASSERT_NE(e.Output().find("Loading 3-man Endgame  Bases...\n"), std::string::npos) << e.Output();
  const std::string out = AskMove(e, std::string(KRK_EDIT) + "sd 3\npost\ngo\n");
  const std::vector<long long> scores = Scores(out);
  ASSERT_FALSE(scores.empty()) << out;
  EXPECT_EQ(ReplyOf(out), "e1f2") << out;
  EXPECT_EQ(scores.back(), 32660) << out;
  EXPECT_TRUE(e.Sync());
}

// The table of Black to move alone, copied over by a short file after
// start-up and before any probe: each of its chunks is a failed read, so the
// table goes off at its first probe and the position is searched, a rook up;
// no reply reads as a draw from bytes the file no longer holds.
TEST(TablebaseSearch, ATableCutShortAfterStartUpGivesNoDrawsItDoesNotHold) {
  EngineProcess e;
  e.WriteFile("vellora.ini", "hash: 1");
  PlantKrk(e);
  ASSERT_EQ(std::remove((e.Dir() + "/krk.nbw").c_str()), 0);
  ASSERT_TRUE(e.Start());
  ASSERT_TRUE(e.Sync());
  ASSERT_NE(e.Output().find("Loading 3-man Endgame  Bases...\n"), std::string::npos) << e.Output();
  constexpr int64_t CUT_TO = 1000;
  ASSERT_TRUE(tbfiles::MakeSparseFile(e.Dir() + "/krk.nbb", CUT_TO));
  const std::string out = AskMove(e, std::string(KRK_EDIT) + "sd 3\npost\ngo\n");
  const std::vector<long long> scores = Scores(out);
  ASSERT_FALSE(scores.empty()) << out;
  EXPECT_NE(ReplyOf(out), "") << out;
  for (long long s : scores) {
    EXPECT_GT(s, 0) << out;
    EXPECT_LT(s, TB_WIN_BASE) << out;
  }
  EXPECT_TRUE(e.Sync());
}

struct Request {
  unsigned long long bytes;
  bool ok;
};

// The requests of a megabyte or more that the preloaded logger wrote down.
std::vector<Request> Requests(const std::string& log) {
  std::vector<Request> out;
  std::istringstream in(log);
  unsigned long long bytes;
  std::string result;
  while (in >> bytes >> result) out.push_back({bytes, result == "ok"});
  return out;
}

constexpr unsigned long long MB = 1ull << 20;

TEST(TablebaseSearch, TheCacheBlockIsCutToWhatItsSizeCanHold) {
#ifdef VELLORA_SANITIZED
  GTEST_SKIP() << "the sanitizers own malloc";
#endif
  for (const char* size : {"4096", "99999", "2147483647"}) {
    EngineProcess e;
    e.WriteFile("vellora.ini", std::string("hash: 1 TBCacheSize: ") + size);
    PlantKrk(e);
    e.SetEnv("LD_PRELOAD", MALLOC_LOG_LIBRARY);
    e.SetEnv("VELLORA_MALLOC_LOG", e.Dir() + "/malloc.log");
    ASSERT_TRUE(e.Start());
    EXPECT_EQ(ReplyOf(AskMove(e, std::string(KRK_EDIT) + "sd 3\ngo\n")), "e1f2") << size;
    const std::vector<Request> requests = Requests(e.ReadFile("malloc.log"));
    unsigned long long largest = 0;
    for (const Request& r : requests) largest = std::max(largest, r.bytes);
    EXPECT_EQ(largest, 4095 * MB) << size << "\n" << e.ReadFile("malloc.log");
  }
}

// Under an address-space limit the block is halved until one can be had,
// and the cache still serves the probes.
TEST(TablebaseSearch, ABlockThatCannotBeHadIsHalved) {
#ifdef VELLORA_SANITIZED
  GTEST_SKIP() << "the sanitizers need the address space";
#endif
  EngineProcess e;
  e.WriteFile("vellora.ini", "hash: 1 TBCacheSize: 4000");
  PlantKrk(e);
  e.SetEnv("LD_PRELOAD", MALLOC_LOG_LIBRARY);
  e.SetEnv("VELLORA_MALLOC_LOG", e.Dir() + "/malloc.log");
  e.SetAddressSpaceLimit(1024 * MB);
  ASSERT_TRUE(e.Start());
  const std::string out = AskMove(e, std::string(KRK_EDIT) + "sd 3\ngo\n");
  EXPECT_EQ(ReplyOf(out), "e1f2") << out;
  const std::vector<Request> requests = Requests(e.ReadFile("malloc.log"));
  // The cache's tries come first: 4000 MB, then halved until one is had.
  ASSERT_GE(requests.size(), 2u) << e.ReadFile("malloc.log");
  EXPECT_EQ(requests[0].bytes, 4000 * MB);
  size_t had = 0;
  while (had < requests.size() && !requests[had].ok) {
    if (had > 0) {
      EXPECT_EQ(requests[had].bytes, requests[had - 1].bytes / 2);
    }
    ++had;
  }
  ASSERT_LT(had, requests.size());
  EXPECT_GT(had, 0u);
  EXPECT_EQ(requests[had].bytes, requests[had - 1].bytes / 2);
  EXPECT_LT(requests[had].bytes, 1024 * MB);
}

// Set-ups of edit mode that no table numbers (a side without its king, a
// pawn on the first or last rank), with the tables of their material
// registered: the engine searches them and answers.
TEST(TablebaseSearch, SetUpsNoTableNumbersAreSearched) {
  const char* const edits[] = {
      "#\nRa1\nc\nKe5\n.\n",         // no white king
      "#\nKe1\nRa1\n.\n",            // no black king
      "#\nRa1\n.\n",                 // no king at all
      "#\nKe1\nPe8\nc\nKe5\n.\n",    // white pawn on the last rank
      "#\nKe1\nPa1\nc\nKe5\n.\n",    // white pawn on the first rank
      "#\nKe1\nc\nKe5\nPa8\n.\n",    // black pawn on the last rank
      "#\nKe1\nc\nKe5\nPa1\n.\n",    // black pawn on the first rank
      "#\nKe1\nQd1\nPh1\nc\nKe5\n.\n",  // and a queen
  };
  EngineProcess e;
  e.WriteFile("vellora.ini", "hash: 1");
  for (const char* name : {"krk", "kpk", "kqk", "kqpk"}) {
    PutTable(e, "", name, 0);
    PutTable(e, "", name, 1);
  }
  ASSERT_TRUE(e.Start());
  ASSERT_TRUE(e.Sync());
  for (const char* edit : edits) {
    const std::string out = AskMove(e, std::string("force\nedit\n") + edit + "white\nsd 4\npost\ngo\n");
    EXPECT_FALSE(ReplyOf(out).empty()) << edit << out;
    for (long long s : Scores(out)) EXPECT_LT(s, TB_WIN_BASE) << edit << "\n" << out;
  }
  EXPECT_TRUE(e.Sync());
}

}  // namespace
