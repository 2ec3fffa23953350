// The built engine driven through its standard input.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "board/movegen.h"
#include "board/squares.h"
#include "game/commands.h"
#include "support/engine_process.h"
#include "support/failed_start.h"
#include "support/position_support.h"
#include "support/tb_files.h"

namespace {

// Wait limit passed to every WaitExit here; a run that ends its input but does not exit within it
// fails the test.
constexpr int EXIT_MS = 10000;

// The text the engine prints first, with VERSION spliced into the first line and a blank line at
// the end. The startup tests compare the start of the output with it, followed by the table line
// and the hash line.
std::string Banner() {
  return std::string("Vellora version ") + VERSION +
         " by the Vellora authors\n"
         "A chess engine for the xboard protocol\n"
         "Settings in vellora.ini, a copy of its output in vellora.log\n"
         "\n";
}

// What the engine writes as vellora.ini when there is none, compared byte for byte, including the
// two lines of six spaces.
const char* const DEFAULT_INI = "hash: 16\nresign: off\n      \n      \n";

// Runs the engine on text (input closed afterwards) and returns it ended.
void RunToEnd(EngineProcess& e, const std::string& input, const std::string* ini = nullptr) {
  // A null ini starts the engine with no settings file. The first startup test relies on this to
  // get the "Can not open" line and the default file.
  ASSERT_TRUE(e.Start(ini));
  e.Send(input);
  int code = -1;
  // Inputs can be 100000 characters long, so the messages show only their first 200.
  ASSERT_TRUE(e.WaitExit(EXIT_MS, &code)) << "no exit after: " << input.substr(0, 200);
  EXPECT_EQ(code, 0) << input.substr(0, 200);
}

// Empty output gives "", so callers can compare it without checking the line count.
std::string LastLine(const std::string& text) {
  const auto lines = Lines(text);
  return lines.empty() ? "" : lines.back();
}

TEST(EngineStartup, EmptyDirectoryWritesDefaultsAndMirrorsTheLog) {
  EngineProcess e;
  RunToEnd(e, "quit\n");
  // The message names the file with a capital V, though the file written and read back is
  // vellora.ini. 16777216 bytes is the default 16 times 1048576.
  const std::string head = "Can not open Vellora.ini file!\n" + Banner() +
                           "No Nalimov Endgame Bases found\n"
                           "Hashsize 16777216 bytes\n";
  EXPECT_EQ(e.Output().substr(0, head.size()), head);
  EXPECT_EQ(e.ReadFile("vellora.ini"), DEFAULT_INI);
  EXPECT_EQ(e.Log(), e.Output());
}

// xboard takes an engine line holding any of these for a failed start (they
// are what a remote or missing program's shell prints) and drops the engine.
// Covered: no tables, tables found, and a table file too short, whose line
// ends the start.
TEST(EngineStartup, NothingAtStartUpReadsAsAFailedStart) {
  struct Case {
    const char* what;
    int64_t krk_change;  // of the table's length; no file when absent
    bool has_table;
    const char* line;
  } cases[] = {
      {"no tables", 0, false, "No Nalimov Endgame Bases found"},
      {"a table", 0, true, "Loading 3-man Endgame  Bases..."},
      {"a broken table", -1, true, "*** krk.nbw corrupted"},
  };
  for (const Case& c : cases) {
    EngineProcess e;
    e.WriteFile("vellora.ini", "hash: 1");
    if (c.has_table) {
      // MakeTable returns a non-empty value when it has made the file. A krk_change of -1 makes
      // the file one byte short of its length, which gives the corrupted line.
      ASSERT_FALSE(tbfiles::MakeTable(e.Dir(), tbfiles::ClassOf("krk"), 0, c.krk_change).empty());
    }
    ASSERT_TRUE(e.Start());
    e.Send("protover 2\nquit\n");
    ASSERT_TRUE(e.WaitExit(EXIT_MS)) << c.what;
    // The line must appear whole, ended by its newline, not merely as a prefix of a longer line.
    EXPECT_NE(e.Output().find(std::string(c.line) + "\n"), std::string::npos) << c.what << ":\n" << e.Output();
    // FailedStartPhraseIn gives null when the output holds none of the phrases. That includes the
    // corruption message, which ends the start.
    const char* fatal = FailedStartPhraseIn(e.Output());
    EXPECT_EQ(fatal, nullptr) << fatal << " in:\n" << e.Output();
  }
}

TEST(EngineStartup, SettingsFileIsReadAndKept) {
  EngineProcess e;
  // Keys and values are matched in any case, and several keys can share one line: "Hash: 1" gives
  // 1048576 bytes. The "check: ON" later on the same line makes foo get an error line.
  const std::string ini = "Hash: 1 comment check: ON\n";
  RunToEnd(e, "foo\nquit\n", &ini);
  const std::string head = Banner() + "No Nalimov Endgame Bases found\nHashsize 1048576 bytes\n";
  EXPECT_EQ(e.Output().substr(0, head.size()), head);
  // Foo is answered only because check is on; compare EngineCheckOff, where it is silent.
  EXPECT_EQ(LastLine(e.Output()), "Error (unknown command): foo");
  EXPECT_EQ(e.ReadFile("vellora.ini"), ini);
  EXPECT_EQ(e.Log(), e.Output());
}

// A settings file without a known key leaves the defaults in force, and the
// user's text stays as it was: only a missing file gets the default one, and
// only a file that could not be opened is reported.
TEST(EngineStartup, FileWithoutAKnownKeyIsKeptWithoutComplaint) {
  struct Case {
    const char* what;
    const char* ini;
  } cases[] = {
      {"a key glued to its value", "hash:64\n"},
      {"misspelt keys", "hahs: 64\nresing: on\n"},
      {"only comments", "# my settings\n# to be filled in\n"},
      {"an empty file", ""},
  };
  for (const Case& c : cases) {
    EngineProcess e;
    const std::string ini = c.ini;
    RunToEnd(e, "quit\n", &ini);
    // None of these files sets a key, so the hash stays at the default 16777216 bytes.
    const std::string head = Banner() + "No Nalimov Endgame Bases found\nHashsize 16777216 bytes\n";
    EXPECT_EQ(e.Output().substr(0, head.size()), head) << c.what;
    // The file exists, so nothing is reported even though no key was read.
    EXPECT_EQ(e.Output().find("Can not open"), std::string::npos) << c.what;
    EXPECT_EQ(e.ReadFile("vellora.ini"), ini) << c.what;
  }
}

TEST(EngineStartup, LogSettings) {
  {
    EngineProcess e;
    // Log off wins over the other two log keys on the same line: no log file is made at all.
    const std::string ini = "log: off add_info_in_log: on new_log_after_start: on";
    RunToEnd(e, "foo\nquit\n", &ini);
    EXPECT_FALSE(e.FileExists("vellora.log"));
  }
  {
    EngineProcess e;
    e.WriteFile("vellora.log", "old\n");
    const std::string ini = "new_log_after_start: on";
    RunToEnd(e, "protover 2\nquit\n", &ini);
    // A new log after start replaces the old content, so the log holds exactly this run's output.
    EXPECT_EQ(e.Log(), e.Output());
  }
  {
    EngineProcess e;
    e.WriteFile("vellora.log", "old\n");
    const std::string ini = "log: on";
    RunToEnd(e, "protover 2\nquit\n", &ini);
    // Log on alone appends, keeping the old line ahead of this run's output.
    EXPECT_EQ(e.Log(), "old\n" + e.Output());
  }
}

TEST(EngineStartup, InputWordsAndErrorsGoToTheLogWithAddInfo) {
  EngineProcess e;
  const std::string ini = "check: on add_info_in_log: on";
  RunToEnd(e, "foo\ne2e5\nquit\n", &ini);
  const std::string log = e.Log();
  // Each input word is logged with a "Stroka:" prefix. An unknown word's error then appears twice:
  // once as the mirror of standard output, once as the log-only line.
  EXPECT_NE(log.find("<<<<<<<<<<<<<< Stroka: foo\nError (unknown command): foo\nError (unknown command): foo\n"),
            std::string::npos);
  // An illegal move is answered as one; the log-only line stays as for
  // every unknown word.
  EXPECT_NE(log.find("<<<<<<<<<<<<<< Stroka: e2e5\nIllegal move: e2e5\nError (unknown command): e2e5\n"),
            std::string::npos);
  EXPECT_NE(log.find("<<<<<<<<<<<<<< Stroka: quit\n"), std::string::npos);
  // A known command such as quit gets no log-only error line.
  EXPECT_EQ(log.find("Error (unknown command): quit"), std::string::npos);
}

class EngineTest : public ::testing::Test {
 protected:
  void StartWith(const std::string& ini) {
    ASSERT_TRUE(e_.Start(&ini));
    // Sync waits until startup output is done, so a test's own reads see only the answers to its
    // input.
    ASSERT_TRUE(e_.Sync());
  }
  // Check is on here, so unknown words are answered.
  void SetUp() override { StartWith("check: on"); }
  EngineProcess e_;
};

TEST_F(EngineTest, ProtoverAnswersTheFeatures) {
  e_.Mark();
  e_.SendLine("protover 2");
  ASSERT_TRUE(e_.WaitForLine("feature done=1"));
  EXPECT_EQ(e_.SinceMark(), std::string("feature myname=\"Vellora ") + VERSION + "\"\nfeature done=1\n");
}

TEST_F(EngineTest, UnknownWordsAreAnswered) {
  // The interface words on the fourth line, then new, produce nothing. E2E4 is not taken as a move
  // because moves are case-sensitive; e2e5 is parsed as a move but is illegal.
  EXPECT_EQ(Ask(e_, "foo\nE2E4\ne2e5\nxboard accepted done post hard easy myname\nnew\n"),
            "Error (unknown command): foo\n"
            "Error (unknown command): E2E4\n"
            "Illegal move: e2e5\n");
}

TEST(EngineCheckOff, UnknownWordsAreSilentIllegalMovesAreNot) {
  EngineProcess e;
  ASSERT_TRUE(e.Start());
  ASSERT_TRUE(e.Sync());
  EXPECT_EQ(Ask(e, "foo\ne2e5\n"), "Illegal move: e2e5\n");
}

// The generator's order for the start position: knight moves first, then each pawn's double step
// before its single step, then the total.
const char* const START_MOVES =
    "1. b1a3  2. b1c3  3. g1f3  4. g1h3  5. a2a4  6. a2a3  7. b2b4\n"
    "8. b2b3  9. c2c4  10. c2c3  11. d2d4  12. d2d3  13. e2e4  14. e2e3\n"
    "15. f2f4  16. f2f3  17. g2g4  18. g2g3  19. h2h4  20. h2h3\n"
    "All 20 moves\n";

TEST_F(EngineTest, AllMovesOfTheStartPosition) { EXPECT_EQ(Ask(e_, "all_moves\n"), START_MOVES); }

TEST_F(EngineTest, CommandsIgnoreCaseMovesDoNot) {
  // FORCE is accepted, so e2e4 and e7e5 are both played without a reply; E7E5 is rejected. White
  // then has the 29 moves of the position after 1.e4 e5.
  EXPECT_EQ(Ask(e_, "FORCE\ne2e4\nE7E5\ne7e5\n"), "Error (unknown command): E7E5\n");
  const std::string after = Ask(e_, "All_Moves\n");
  EXPECT_EQ(LastLine(after), "All 29 moves");
  EXPECT_EQ(Ask(e_, "NEW\nall_moves\n"), START_MOVES);
  e_.SendLine("Quit");
  int code = -1;
  // A clean exit with code 0 shows that "Quit" was recognised despite its case.
  EXPECT_TRUE(e_.WaitExit(EXIT_MS, &code, false));
  EXPECT_EQ(code, 0);
}

std::string BitboardText(std::initializer_list<int> squares) {
  std::string bits(64, '0');
  // Mailbox square s has its rank row in the tens (2 to 9) and its file in the units (1 to 8). Bit
  // (s/10-2)*8 + s%10-1 follows, so 21 maps to index 0 and 81 maps to 48.
  for (int s : squares) bits[(s / 10 - 2) * 8 + s % 10 - 1] = '1';
  return bits;
}

TEST_F(EngineTest, TableDumpsThePosition) {
  // The board is printed from the black side's back rank down, after a blank line. Castle flags of
  // 0 mean no right is lost, and king squares 95 and 25 are e1 and e8.
  std::string expected = "\nr n b q k b n r\np p p p p p p p\n";
  for (int i = 0; i < 4; ++i) expected += ". . . . . . . .\n";
  expected += "P P P P P P P P\nR N B Q K B N R\n";
  expected += "WPawns: " + BitboardText({81, 82, 83, 84, 85, 86, 87, 88}) + "\n";
  expected += "WKnight: " + BitboardText({92, 97}) + "\n";
  expected += "WBishop: " + BitboardText({93, 96}) + "\n";
  expected += "WRook: " + BitboardText({91, 98}) + "\n";
  expected += "WQuins: " + BitboardText({94}) + "\n";
  expected += "BPawns: " + BitboardText({31, 32, 33, 34, 35, 36, 37, 38}) + "\n";
  expected += "BKnight: " + BitboardText({22, 27}) + "\n";
  expected += "BBishop: " + BitboardText({23, 26}) + "\n";
  expected += "BRook: " + BitboardText({21, 28}) + "\n";
  expected += "BQuins: " + BitboardText({24}) + "\n";
  expected += "wRokirB= 0\nwRokirK= 0\nbRokirB= 0\nbRokirK= 0\nxywK= 95\nxybK= 25\nKol_figur  is  32\n";
  EXPECT_EQ(Ask(e_, "table\n"), expected);
}

// Perft computed in this process gives the reference the engine's printed counts must match.
u64 Leaves(const char* fen, int depth) {
  Table t;
  EXPECT_TRUE(SetFen(t, fen));
  return t.Perft(depth);
}

TEST_F(EngineTest, PerftOfAnEditedPosition) {
  // The edit builds the same three men as the FEN below, and prints nothing.
  EXPECT_EQ(Ask(e_, "edit\n#\nKe1\nPe2\nc\nKe8\n.\n"), "");
  const auto lines = Lines(Ask(e_, "perft\n"));
  ASSERT_EQ(lines.size(), 8u);
  // Each line holds the depth, that depth's leaves, the running total and the time. The speed part
  // appears only when the time is nonzero, and is then the integer leaves/ms.
  const std::regex format(R"((\d) (\d+)  (\d+)  time: (\d+)( speed (\d+))?)");
  u64 total = 0;
  for (int d = 1; d <= 7; ++d) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[d - 1], m, format)) << lines[d - 1];
    const u64 leaves = Leaves("4k3/8/8/8/8/8/4P3/4K3 w - -", d);
    total += leaves;
    EXPECT_EQ(std::stoi(m[1]), d);
    EXPECT_EQ(std::stoull(m[2]), leaves);
    EXPECT_EQ(std::stoull(m[3]), total);
    const unsigned long long ms = std::stoull(m[4]);
    EXPECT_EQ(m[5].matched, ms != 0) << lines[d - 1];
    if (ms != 0) {
      EXPECT_EQ(std::stoull(m[6]), leaves / ms);
    }
  }
  EXPECT_EQ(lines[7], "Perft -  done");
}

TEST_F(EngineTest, ArgumentsAreConsumed) {
  // Each command takes its arguments, malformed ones such as "sd abc" included. None of them is
  // answered as an unknown word, and the board stays at the start.
  EXPECT_EQ(Ask(e_, "level 40 5 0\nsd 3\nst 2\ntime 100\notim 200\nstrong 5000\nresult 1-0 {White mates}\n"
                    "result 0-1 {x}\nwhite\nblack\nwhite\nsd abc\nlevel -5 1:30 x\n"),
            "");
  EXPECT_EQ(Ask(e_, "all_moves\n"), START_MOVES);
}

TEST_F(EngineTest, LongWordsAndBinaryBytes) {
  const std::string long_word(100000, 'w');
  // Only one error line comes for the whole word, holding its first 499 characters.
  EXPECT_EQ(Ask(e_, long_word + "\n"), "Error (unknown command): " + long_word.substr(0, 499) + "\n");
  std::string bytes;
  // Since 37 is odd, 256 steps cover every byte value, newlines and zero bytes included. The
  // answer is ignored; the engine must still work afterwards.
  for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 37 + 11) % 256);
  Ask(e_, bytes + "\n");
  EXPECT_EQ(Ask(e_, "new\nall_moves\n"), START_MOVES);
}

TEST(EngineInput, EndOfInputInsideACommandEndsTheProgram) {
  // Each input stops inside a command or its arguments; the engine must still exit with code 0.
  const char* inputs[] = {"",          "edit\n",           "edit\n# Ke1\n", "level 40\n", "level 40 5\n",
                          "result\n",  "result 1-0 {a b\n", "protover\n",   "test\n",     "test file\n",
                          "time\n",    "sd\n",             "perfttest\n",   "createbook\n", "new\ne2e4"};
  for (const char* input : inputs) {
    EngineProcess e;
    RunToEnd(e, input);
  }
}

int32_t LegalCount(const char* fen) {
  Table t;
  EXPECT_TRUE(SetFen(t, fen));
  MoveList list;
  LegalMovesInto(t, list);
  return list.count;
}

TEST_F(EngineTest, ManyQueensKeepTheMoveListInBounds) {
  std::string edit = "edit\n#\nKa1\n";
  // Twenty-four white queens and Ka1 against Kh8, the board the FEN below describes.
  for (const char* s : {"b3", "c5", "d7", "e2", "f4", "g6", "h3", "a5", "d3", "f7", "h6", "b6", "e5", "g2", "a3", "c1",
                        "h1", "e8", "b8", "g8", "c3", "f1", "d5", "a7"})
    edit += std::string("Q") + s + "\n";
  edit += "c\nKh8\n.\n";
  EXPECT_EQ(Ask(e_, edit), "");
  const int32_t count = LegalCount("1Q2Q1Qk/Q2Q1Q2/1Q4QQ/Q1QQQ3/5Q2/QQQQ3Q/4Q1Q1/K1Q2Q1Q w - -");
  EXPECT_EQ(LastLine(Ask(e_, "all_moves\n")), "All " + std::to_string(count) + " moves");

  std::string crowd = "edit\n";
  // Row from i%8 and file from (i/8)%8 cover all 64 squares, alternating colour, with no clear.
  // Every square ends up held, kings included, which is why 64 men are expected.
  for (int i = 0; i < 1200; ++i) crowd += std::string(i % 2 ? "Q" : "q") + square_names[21 + 10 * (i % 8) + (i / 8) % 8] + "\n";
  crowd += ".\n";
  EXPECT_EQ(Ask(e_, crowd), "");
  Ask(e_, "all_moves\n");
  const std::string dump = Ask(e_, "table\n");
  EXPECT_NE(dump.find("Kol_figur  is  64\n"), std::string::npos) << dump;
}

TEST_F(EngineTest, PositionsWithoutKingsOrWithKingsToTake) {
  const char* setups[] = {
      "edit\n#\nQd4\n.\n",                  // no kings at all
      "edit\n#\nKe1\nKd1\nc\nKe8\nKd8\n.\n", // second kings replace the first
      "edit\n#\nKe1\nRe4\nc\nKe8\n.\n",     // White may take the king
      "edit\n#\nKd4\nc\nKd5\n.\n",          // kings side by side
      "edit\n#\nPa8\nPh1\nc\npa1\nph8\n.\n",  // pawns where they cannot stand
  };
  // Each board is set up in turn; the move list and perft must still finish for White, then for
  // Black.
  for (const char* setup : setups) {
    Ask(e_, "new\n");
    EXPECT_EQ(Ask(e_, setup), "") << setup;
    EXPECT_NE(LastLine(Ask(e_, "all_moves\n")).rfind("All ", 0), std::string::npos) << setup;
    EXPECT_EQ(LastLine(Ask(e_, "perft\n")), "Perft -  done") << setup;
    Ask(e_, "black\n");
    EXPECT_NE(LastLine(Ask(e_, "all_moves\n")).rfind("All ", 0), std::string::npos) << setup;
    EXPECT_EQ(LastLine(Ask(e_, "perft\n")), "Perft -  done") << setup;
    Ask(e_, "white\n");
  }
}

}  // namespace

namespace {

TEST_F(EngineTest, HintAfterNewPrintsNothingOfItsOwn) { EXPECT_EQ(Ask(e_, "new\nhint\n"), ""); }

TEST_F(EngineTest, GoClaimsARepeatedPosition) {
  // The knights go out and back twice, so the start position occurs for the third time.
  EXPECT_EQ(Ask(e_, "new\nforce\ng1f3\ng8f6\nf3g1\nf6g8\ng1f3\ng8f6\nf3g1\nf6g8\n"), "");
  // Go answers with the claim instead of a move. The board and the side to move stay, as the next
  // line shows.
  EXPECT_EQ(Ask(e_, "go\n"), "1/2-1/2 {Draw by repetition}\n");
  EXPECT_EQ(Ask(e_, "all_moves\n"), START_MOVES);  // no move, no flip
}

}  // namespace
