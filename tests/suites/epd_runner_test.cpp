/*
 * Runs the EPD test runner over small files written to a scratch directory, captures everything it
 * prints, and compares that with text built by the heading, position-block and summary helpers
 * below. Positions with one legal move or none make the whole output fixed. Positions that really
 * search are checked by pattern, by timing or by substring. Every test calls PrepareRunners first,
 * and some then read globals the run leaves behind: time_for_move, root_side and hash_entries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "base/platform_clock.h"
#include "board/movegen.h"
#include "board/print.h"
#include "game/globals.h"
#include "search/ordering.h"
#include "search/state.h"
#include "search/tt.h"
#include "suites/suite_support.h"
#include "suites/suites.h"
#include "support/position_support.h"

namespace {

// What the runner prints for a position up to "Start...", built from the
// board printers on a table set up independently.
std::string PositionBlock(int n, const std::string& line) {
  Table t{};
  // SetFen gets only the placement with empty castling and en passant fields, so the block does
  // not depend on how the runner reads those fields; the side is then taken from the character
  // after the first blank.
  EXPECT_TRUE(SetFen(t, line.substr(0, line.find(' ')) + " w - -"));
  t.side = line[line.find(' ') + 1] == 'w' ? 0 : 1;
  // The block opens with a newline, the running number and the raw line, then the printed board
  // and the scored legal-move list.
  return "\n" + std::to_string(n) + " " + line + "\n" + Capture([&] {
           t.PrintPosition();
           MoveList list{};
           LegalMovesInto(t, list);
           ScoreMoves(t, list);
           PrintMoveList(list);
         }) +
         "Start...\n";
}

// Solutions is total minus errors; the solved and unsolved arguments are the space-separated
// position numbers, and the speeds are printed as zero for these positions.
std::string Summary(int total, int errors, const std::string& solved, const std::string& unsolved) {
  return "Total: " + std::to_string(total) + "\nSolutions: " + std::to_string(total - errors) +
         "\nErrors: " + std::to_string(errors) +
         "\nMaxSpeed: 0 KNodes/sec\nMinSpeed: 0 KNodes/sec\nSpeed: 0 KNodes/sec\nSolitions\n" + solved +
         "\n\nNoSolitions\n" + unsolved + "\n";
}

// No blank follows "Time:", and the heading ends with an empty line.
std::string Heading(const std::string& path, int seconds) {
  return "EPD-Test: " + path + "\nTime:" + std::to_string(seconds) + "\n\n";
}

// Each of these positions has a single legal move (or none), so no search
// runs and the output is fixed.
const std::string TAKE_ROOK = "k7/8/8/8/8/8/1r6/K7 w - - bm Kxb2; id \"one\";";
// Same board as TAKE_ROOK, where a1b2 is the only legal move, so the runner plays it and marks the
// answer Ka2 as an Error.
const std::string WRONG_ANSWER = "k7/8/8/8/8/8/1r6/K7 w - - bm Ka2";
// The mirror of TAKE_ROOK with Black to move; its only move also prints as a1b2.
const std::string BLACK_TAKES = "K7/8/8/8/8/8/1R6/k7 b - - bm Kxb2";
// Black is stalemated, so the runner prints "move: none" and counts an Error.
const std::string STALEMATE = "k7/8/1Q6/8/8/8/8/K7 b - - bm Kb8";

TEST(EpdRunner, SolvedAndUnsolvedPositions) {
  PrepareRunners();
  ScratchDir dir;
  // A CRLF ending and an LF ending must both give the same position line.
  const std::string path = dir.Write("two.epd", TAKE_ROOK + "\r\n" + WRONG_ANSWER + "\n");
  const std::string out = Capture([&] { EpdTest(1, path.c_str()); });
  EXPECT_EQ(out, Heading(path, 1) + PositionBlock(1, TAKE_ROOK) + "move: a1b2 Ok Speed: 0 KNodes/sec\n" +
                     PositionBlock(2, WRONG_ANSWER) + "move: a1b2 Error Speed: 0 KNodes/sec\n" +
                     Summary(2, 1, "1", "2"));
  // One second is left in time_for_move as 1000 milliseconds.
  EXPECT_EQ(time_for_move, 1000u);
}

TEST(EpdRunner, BlackToMoveAndNoLegalMove) {
  PrepareRunners();
  ScratchDir dir;
  const std::string path = dir.Write("black.epd", BLACK_TAKES + "\n" + STALEMATE);
  // Cleared first, so the later check shows that the runner set root_side from a black-to-move
  // position.
  root_side = 0;
  const std::string out = Capture([&] { EpdTest(2, path.c_str()); });
  EXPECT_EQ(out, Heading(path, 2) + PositionBlock(1, BLACK_TAKES) + "move: a1b2 Ok Speed: 0 KNodes/sec\n" +
                     PositionBlock(2, STALEMATE) + "move: none Error Speed: 0 KNodes/sec\n" +
                     Summary(2, 1, "1", "2"));
  EXPECT_EQ(root_side, 1);
}

TEST(EpdRunner, ShortLongAndUnusableLinesGetNoNumber) {
  PrepareRunners();
  ScratchDir dir;
  // Only TAKE_ROOK gets a number. The seven-character line and the empty line are skipped with no
  // message. The 1500-character line, the empty board and the placement with no side field each
  // get a "Skipped" line.
  const std::string path =
      dir.Write("mixed.epd", "7k/K7 w\n\n" + std::string(1500, 'p') + "\n" + "8/8/8/8/8/8/8/8 w - - bm e4\n" +
                                 "4k3/8/8/8/8/8/8/4K3\n" + TAKE_ROOK + "\n");
  const std::string out = Capture([&] { EpdTest(1, path.c_str()); });
  EXPECT_EQ(out, Heading(path, 1) + "Skipped: a line longer than 999 characters\n" +
                     "Skipped: no usable position: 8/8/8/8/8/8/8/8 w - - bm e4\n" +
                     "Skipped: no usable position: 4k3/8/8/8/8/8/8/4K3\n" + PositionBlock(1, TAKE_ROOK) +
                     "move: a1b2 Ok Speed: 0 KNodes/sec\n" + Summary(1, 0, "1", ""));
}

TEST(EpdRunner, EightCharacterLineIsSearched) {
  PrepareRunners();
  ScratchDir dir;
  // Seven characters are skipped; eight make a position with a real search.
  const std::string path = dir.Write("eight.epd", "7k/K7 w\n7k/K7 w \n");
  const std::string out = Capture([&] { EpdTest(0, path.c_str()); });
  // The seven-character line gets no number; the same text with a trailing blank becomes position
  // 1.
  EXPECT_EQ(out.find("\n1 7k/K7 w\n"), std::string::npos);
  EXPECT_NE(out.find("\n1 7k/K7 w \n"), std::string::npos) << out;
  EXPECT_NE(out.find("Total: 1\nSolutions: 0\nErrors: 1\n"), std::string::npos) << out;
  // Every depth line: depth, score, milliseconds, nodes, then moves.
  const std::regex depth_line(R"(\d+ -?\d+ \d+ \d+( [a-h][1-8][a-h][1-8][qrbn]?)*)");
  // The line has no answer, so any king move from a7 counts as an Error.
  const std::regex move_line(R"(move: a7(a8|b8|a6|b6|b7) Error Speed: \d+ KNodes/sec)");
  // Every line between "Start..." and the move line must match depth_line.
  bool after_start = false, saw_move = false;
  for (const auto& l : Lines(out)) {
    if (l == "Start...") {
      after_start = true;
    } else if (after_start && l.rfind("move: ", 0) == 0) {
      EXPECT_TRUE(std::regex_match(l, move_line)) << l;
      after_start = false;
      saw_move = true;
    } else if (after_start) {
      EXPECT_TRUE(std::regex_match(l, depth_line)) << l;
    }
  }
  EXPECT_TRUE(saw_move);
}

TEST(EpdRunner, EmptyAndMissingFiles) {
  PrepareRunners();
  ScratchDir dir;
  const std::string empty = dir.Write("empty.epd", "");
  const std::string shorts = dir.Write("short.epd", "1234567\n\n abc\n");
  const std::string missing = dir.Path("missing.epd");
  // The open-descriptor count taken here must be the same after all the runs, the missing file
  // included.
  const int before = OpenDescriptors();
  // A file that is empty, or holds only lines too short to use, prints just the heading and an
  // all-zero summary.
  EXPECT_EQ(Capture([&] { EpdTest(5, empty.c_str()); }), Heading(empty, 5) + Summary(0, 0, "", ""));
  EXPECT_EQ(Capture([&] { EpdTest(5, shorts.c_str()); }), Heading(shorts, 5) + Summary(0, 0, "", ""));
  EXPECT_EQ(Capture([&] { EpdTest(3, missing.c_str()); }),
            Heading(missing, 3) + "Can't find test " + missing + "\n");
  const std::string two = dir.Write("two.epd", TAKE_ROOK + "\n" + STALEMATE + "\n");
  Capture([&] { EpdTest(1, two.c_str()); });
  EXPECT_EQ(OpenDescriptors(), before);
}

// No time, or a negative one (which must not wrap into weeks): the clock
// cuts no first iteration, so each position gets that one and no other.
TEST(EpdRunner, NoTimeSearchesTheFirstIterationOnly) {
  PrepareRunners();
  ScratchDir dir;
  const std::string path = dir.Write("none.epd", "7k/K7 w - - bm Kb7\n");
  // The value -5 must also leave time_for_move at zero rather than a huge unsigned value.
  for (int seconds : {0, -5}) {
    const std::string out = Capture([&] { EpdTest(seconds, path.c_str()); });
    EXPECT_EQ(out.rfind(Heading(path, seconds), 0), 0u) << out;
    const std::vector<std::string> lines = Lines(out);
    const auto start = std::find(lines.begin(), lines.end(), "Start...");
    ASSERT_LT(start + 2, lines.end()) << out;
    // The depth-1 line follows "Start..." and the move line comes next, so no second iteration
    // ran.
    EXPECT_EQ(start[1].rfind("1 ", 0), 0u) << out;
    EXPECT_EQ(start[2].rfind("move: ", 0), 0u) << out;
    EXPECT_EQ(time_for_move, 0u);
  }
}

// A position whose first iteration alone outlasts any test: the run's own
// time bounds it, and the list's first move is the answer.
TEST(TimedEpdRunner, ACrowdedPositionKeepsToTheTime) {
  // Allowance above the one-second budget for scheduling delay.
  constexpr u32 SLACK_MS = 1000;  // a loaded machine's scheduling
  PrepareRunners();
  ScratchDir dir;
  const std::string fen = "3K4/ppP2r2/P1NP2nq/q1Rpn1B1/2Np2Pr/2R1bpBQ/kP1QPQ1p/1b1q4 w - -";
  Table t{};
  ASSERT_TRUE(SetFen(t, fen));
  MoveList list{};
  LegalMovesInto(t, list);
  ASSERT_GE(list.count, 2);
  const std::string path = dir.Write("crowded.epd", fen + " bm Rxa5\n");
  const u32 start = platform::Ticks();
  const std::string out = Capture([&] { EpdTest(1, path.c_str()); });
  const u32 spent = platform::Ticks() - start;
  EXPECT_GE(spent, 1000u);
  EXPECT_LT(spent, 1000u + SLACK_MS);
  const std::vector<std::string> lines = Lines(out);
  const auto begun = std::find(lines.begin(), lines.end(), "Start...");
  ASSERT_LT(begun + 1, lines.end()) << out;
  // The answer Rxa5 is not checked; the printed move must be list.moves[1], the first entry of the
  // one-based legal list.
  EXPECT_EQ(begun[1].rfind("move: " + MoveText(list.moves[1]) + " ", 0), 0u) << out;
}

TEST(SlowEpdRunner, StopsAfterTheLastPositionItCanRecord) {
  PrepareRunners();
  ScratchDir dir;
  std::string content;
  for (int i = 0; i < 10001; ++i) content += TAKE_ROOK + "\n";
  const std::string path = dir.Write("many.epd", content);
  const u32 entries = hash_entries;
  // Shrinks the table to at most 1024 entries and restores it after the run, so later tests see
  // the full size.
  hash_entries = entries < 1024 ? entries : 1024;  // clearing the whole table 10000 times is slow
  const std::string out = Capture([&] { EpdTest(1, path.c_str()); });
  hash_entries = entries;
  // Of 10001 identical lines, position 9999 is printed and no position 10000 appears.
  EXPECT_NE(out.find("\n9999 " + TAKE_ROOK + "\n"), std::string::npos);
  EXPECT_EQ(out.find("\n10000 "), std::string::npos);
  const auto at = out.find("Stopped: a run takes at most 9999 positions\nTotal: 9999\nSolutions: 9999\n");
  ASSERT_NE(at, std::string::npos);
  // The solved list runs from 1 to 9999 and the NoSolitions list after it is empty.
  EXPECT_NE(out.find("Solitions\n1 2 3 ", at), std::string::npos);
  EXPECT_NE(out.find(" 9998 9999\n\nNoSolitions\n\n", at), std::string::npos);
}

}  // namespace
