/*
 * Runs the perft runners on fixture files and single positions, captures their standard output and
 * checks it line by line against counts worked out here. ParseCounts splits the captured count
 * lines into one list per position, cutting at each empty line. ExpectCounts then checks depths,
 * per-depth counts, running totals and times. The expected numbers come from calling Table::Perft
 * directly, from the ;D fields of the reference EPD file, or from literal lists. Whole-file runs
 * print a PerftTest header and a closing done line, which are stripped before parsing; most tests
 * call PrepareRunners first.
 */
#include "suites/perft_runner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/platform_clock.h"
#include "suites/suite_support.h"
#include "suites/suites.h"
#include "support/position_support.h"

namespace {

// One parsed count line: the depth, the leaves at that depth, the running total over the depths so
// far, and the milliseconds since the position started.
struct CountLine {
  u64 depth, nodes, total, ms;
};

// Checks the shape of every count line, the speed against the numbers
// beside it, and that each position ends with an empty line.
std::vector<std::vector<CountLine>> ParseCounts(const std::vector<std::string>& lines) {
  // Two spaces separate nodes from total and total from time; the speed group is optional and
  // lands in groups 5 and 6.
  static const std::regex count(R"((\d+) (\d+)  (\d+)  time: (\d+)( speed (\d+))?)");
  // Starts with one open position so the first count lines have somewhere to go; each empty line
  // opens the next, so well-formed output leaves an empty list at the end that is popped below.
  // Example: {"1 20  20  time: 0", ""} gives [[depth 1], []] and then [[depth 1]].
  std::vector<std::vector<CountLine>> positions(1);
  for (const auto& l : lines) {
    if (l.empty()) {
      positions.emplace_back();
      continue;
    }
    std::smatch m;
    if (!std::regex_match(l, m, count)) {
      ADD_FAILURE() << "unexpected line: " << l;
      continue;
    }
    const CountLine c{std::stoull(m[1]), std::stoull(m[2]), std::stoull(m[3]), std::stoull(m[4])};
    // Speed is printed exactly when the time is nonzero, as integer leaves per millisecond: 8902
    // leaves in 3 ms must show speed 2967.
    EXPECT_EQ(m[5].matched, c.ms != 0) << l;
    if (c.ms != 0) {
      EXPECT_EQ(std::stoull(m[6]), c.nodes / c.ms) << l;
    }
    positions.back().push_back(c);
  }
  EXPECT_TRUE(positions.back().empty()) << "a position without its closing line";
  positions.pop_back();
  return positions;
}

// Line d must carry depth d+1, the expected count, the running sum (for {20, 400} the totals must
// be 20 and 420) and a time no smaller than the line before. A length mismatch stops this helper
// before any indexing.
void ExpectCounts(const std::vector<CountLine>& got, const std::vector<u64>& nodes, const std::string& what) {
  ASSERT_EQ(got.size(), nodes.size()) << what;
  u64 total = 0, ms = 0;
  for (size_t d = 0; d < nodes.size(); ++d) {
    total += nodes[d];
    EXPECT_EQ(got[d].depth, d + 1) << what;
    EXPECT_EQ(got[d].nodes, nodes[d]) << what << " depth " << d + 1;
    EXPECT_EQ(got[d].total, total) << what << " depth " << d + 1;
    EXPECT_GE(got[d].ms, ms) << "times run from the start of the position";
    ms = got[d].ms;
  }
}

// Expected counts taken straight from Table::Perft on a table built from the FEN, apart from the
// runner's own file reading and output.
u64 DirectPerft(const std::string& fen, int depth) {
  Table t{};
  EXPECT_TRUE(SetFen(t, fen));
  return t.Perft(depth);
}

TEST(PerftRunner, TwoPositionsOfAFile) {
  PrepareRunners();
  ScratchDir dir;
  // The second line's side field says Black, but White moves first anyway;
  // short lines in between are passed over.
  const std::string path = dir.Write("two.epd", "k7/8/8/8/8/8/8/7K w - -\n123456\n\n7k/8/8/8/8/8/8/KN6 b - e3\n");
  // With 1 the runner prints the header, then six depth lines per position each closed by an empty
  // line, then the done line.
  const std::string out = Capture([&] { PerftTest(path.c_str(), 1); });
  const auto lines = Lines(out);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.front(), "PerftTest: " + path);
  EXPECT_EQ(lines.back(), "Perft -  done");
  const auto positions = ParseCounts(std::vector<std::string>(lines.begin() + 1, lines.end() - 1));
  ASSERT_EQ(positions.size(), 2u);
  // The second FEN is expected with w and no en passant square, since the runner drops both fields
  // from the file line.
  const char* fens[2] = {"k7/8/8/8/8/8/8/7K w - -", "7k/8/8/8/8/8/8/KN6 w - -"};
  for (int p = 0; p < 2; ++p) {
    std::vector<u64> nodes;
    for (int d = 1; d <= 6; ++d) nodes.push_back(DirectPerft(fens[p], d));
    ExpectCounts(positions[p], nodes, fens[p]);
  }
}

// Reads the number after ";Dd " for depths 1..depth; the trailing space keeps ;D1 from matching
// ;D10, and stoull stops at the next space or semicolon. Example: "...;D1 20 ;D2 400" gives {20,
// 400} for depth 2. A missing depth fails and is left out, so ExpectCounts then sees a short list.
std::vector<u64> PublishedCounts(const std::string& line, int depth) {
  std::vector<u64> out;
  for (int d = 1; d <= depth; ++d) {
    const std::string key = ";D" + std::to_string(d) + " ";
    const auto at = line.find(key);
    EXPECT_NE(at, std::string::npos) << line;
    if (at != std::string::npos) out.push_back(std::stoull(line.substr(at + key.size())));
  }
  return out;
}

std::string ReferenceFile() {
  // The data file sits in a data directory beside this source file, found by cutting __FILE__ at
  // its last slash.
  return std::string(__FILE__).substr(0, std::string(__FILE__).rfind('/')) + "/data/perft-white-to-move.epd";
}

// Non-empty lines not starting with '#', in file order; the tests expect six of them.
std::vector<std::string> ReferenceLines() {
  std::ifstream in(ReferenceFile());
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);)
    if (!l.empty() && l[0] != '#') out.push_back(l);
  return out;
}

// Each reference line runs alone through PerftTestPositionToDepth. Its output must hold exactly
// one position closed by an empty line, matching that line's published counts.
void CheckReference(int depth) {
  const auto lines = ReferenceLines();
  ASSERT_EQ(lines.size(), 6u);
  for (const auto& line : lines) {
    const auto positions = ParseCounts(Lines(Capture([&] { PerftTestPositionToDepth(line.c_str(), depth); })));
    ASSERT_EQ(positions.size(), 1u) << line;
    ExpectCounts(positions[0], PublishedCounts(line, depth), line);
  }
}

TEST(PerftRunner, PublishedCountsWithoutCastlingOrEnPassant) {
  PrepareRunners();
  CheckReference(3);
}

TEST(SlowPerftRunner, PublishedCountsToDepthFive) {
  PrepareRunners();
  CheckReference(5);
}

// What "perfttest" prints for the whole file: four of its depth-six counts,
// and most of its totals, need more than 32 bits.
TEST(SlowPerftRunner, TheReferenceFileToDepthSix) {
  PrepareRunners();
  const std::string file = ReferenceFile();
  const auto lines = Lines(Capture([&] { PerftTest(file.c_str(), 1); }));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.front(), "PerftTest: " + file);
  EXPECT_EQ(lines.back(), "Perft -  done");
  const auto positions = ParseCounts(std::vector<std::string>(lines.begin() + 1, lines.end() - 1));
  const auto reference = ReferenceLines();
  ASSERT_EQ(positions.size(), reference.size());
  for (size_t p = 0; p < reference.size(); ++p) ExpectCounts(positions[p], PublishedCounts(reference[p], 6), reference[p]);
  ASSERT_EQ(positions[1].size(), 6u);
  // Indices 1 and 5 follow the order of the reference file; both Kiwipete numbers exceed 2^32
  // (4294967296).
  EXPECT_EQ(positions[1][5].nodes, 6554868204ull) << "Kiwipete";
  EXPECT_EQ(positions[1][5].total, 6720186355ull) << "Kiwipete";
  ASSERT_EQ(positions[5].size(), 6u);
  EXPECT_EQ(positions[5][5].nodes, 6923051137ull) << "middlegame";
}

TEST(SlowPerftRunner, RookEndgameToDepthSix) {
  PrepareRunners();
  ScratchDir dir;
  const std::string path = dir.Write("rook.epd", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -");
  const auto lines = Lines(Capture([&] { PerftTest(path.c_str(), 1); }));
  // Nine lines: the header, six depth lines, the empty closing line and the done line. The file
  // has no final newline and its one line is still read.
  ASSERT_EQ(lines.size(), 9u);
  const auto positions = ParseCounts(std::vector<std::string>(lines.begin() + 1, lines.end() - 1));
  ASSERT_EQ(positions.size(), 1u);
  ExpectCounts(positions[0], {14, 191, 2812, 43238, 674624, 11030083}, "rook endgame");
}

// Leaf counts past what 32 bits hold; the second comes once the clock has
// moved on, so that its line carries a speed.
u64 LeavesPastThirtyTwoBits(Table&, int32_t depth) {
  // Spins until platform::Ticks changes value, so the time printed for depth 2 is not zero.
  if (depth == 2)
    for (const u32 start = platform::Ticks(); platform::Ticks() == start;) {
    }
  // 3000000000 is past 2^31 and 5000000000 past 2^32; their sum, 8000000000, is the expected
  // depth-2 total.
  return depth == 1 ? 3000000000ull : 5000000000ull;
}

TEST(PerftRunner, CountsTotalsAndSpeedPastThirtyTwoBits) {
  Table t{};
  // PerftByDepth takes the leaf counter as a parameter, so this test feeds it fixed counts instead
  // of searching the empty table.
  const auto lines = Lines(Capture([&] { PerftByDepth(t, 2, LeavesPastThirtyTwoBits); }));
  ASSERT_EQ(lines.size(), 2u);
  // rfind at position 0 tests a prefix only, since the time differs from run to run.
  EXPECT_EQ(lines[0].rfind("1 3000000000  3000000000  time: ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("2 5000000000  8000000000  time: ", 0), 0u) << lines[1];
  // The speed of each line, where there is one, against its own leaves.
  const auto positions = ParseCounts({lines[0], lines[1], ""});
  ASSERT_EQ(positions.size(), 1u);
  ASSERT_EQ(positions[0].size(), 2u);
  // A nonzero depth-2 time means its speed field was present and ParseCounts compared it with
  // 5000000000 / ms.
  EXPECT_NE(positions[0][1].ms, 0u);
}

TEST(PerftRunner, NoMoveForWhiteCountsZero) {
  PrepareRunners();
  // White is stalemated.
  const auto positions = ParseCounts(Lines(Capture([] { PerftTestPosition("K7/2q5/1k6/8/8/8/8/8 b", 1); })));
  ASSERT_EQ(positions.size(), 1u);
  // The runner puts White to move whatever the side field says, so no move exists at depth 1 and
  // every count and total stays zero.
  ExpectCounts(positions[0], {0, 0, 0, 0, 0, 0}, "stalemate");
}

TEST(PerftRunner, MissingAndUnusableFiles) {
  PrepareRunners();
  ScratchDir dir;
  const std::string missing = dir.Path("none.epd");
  // The 1200-character line is over the 999-character limit and is skipped with a message. The
  // empty board is then skipped as unusable, and the run still ends with its done line.
  const std::string bad = dir.Write("bad.epd", std::string(1200, 'K') + "\n8/8/8/8/8/8/8/8 w\n");
  // Equal descriptor counts before and after show that neither run leaves a file open, the missing
  // path included.
  const int before = OpenDescriptors();
  EXPECT_EQ(Capture([&] { PerftTest(missing.c_str(), 1); }),
            "PerftTest: " + missing + "\nSory! I cannot find or access to perfttest (" + missing + ")\n");
  EXPECT_EQ(Capture([&] { PerftTest(bad.c_str(), 1); }),
            "PerftTest: " + bad +
                "\nSkipped: a line longer than 999 characters\nSkipped: no usable position: 8/8/8/8/8/8/8/8 w\n"
                "Perft -  done\n");
  EXPECT_EQ(OpenDescriptors(), before);
}

}  // namespace
