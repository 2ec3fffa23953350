/*
 * Tests the evaluation-symmetry runners, which read positions from a file, build each one and its
 * colour-flipped mirror, score both and report any difference. Scorers passed to the ...With forms
 * force a mismatch or record how the two tables were set up. The last tests check that the mode-0
 * run is not cut short by a stopped search or waiting input, and that the files it opens are
 * closed again.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "base/output.h"
#include "base/platform_input.h"
#include "board/keys.h"
#include "search/state.h"
#include "suites/symmetry_runner.h"
#include "suites/placement.h"
#include "suites/suite_support.h"
#include "suites/suites.h"
#include "support/input.h"
#include "support/position_support.h"

namespace {

const char* const VARIED[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "4k3/8/8/8/8/8/4P3/4K3 w - -",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w - -",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - -",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w - -",
    "6k1/5ppp/8/8/8/8/1q3PPP/3R2K1 w - -",
    "2kr3r/ppp2ppp/2n5/3q4/3P4/2P5/PP3PPP/R2QR1K1 w - -",
    "8/8/4k3/3n4/8/2N5/4K3/8 w - -",
    "k7/PP6/8/8/8/8/6pp/7K w - -",
};

// One FEN per line, ten lines, each ending in a newline.
std::string VariedFile(ScratchDir& dir) {
  std::string content;
  for (const char* l : VARIED) content += std::string(l) + "\n";
  return dir.Write("varied.txt", content);
}

TEST(EvalRunner, VariedPositionsAreSymmetric) {
  PrepareRunners();
  ScratchDir dir;
  const std::string path = VariedFile(dir);
  // Both modes must print only the header and Ok! for the ten positions.
  for (int32_t mode : {1, 0}) {
    EXPECT_EQ(Capture([&] { TestEvaluate(path.c_str(), mode); }),
              "Testing Evaluate function: " + path + "\nOk!\n")
        << "mode " << mode;
  }
}

// Tells the colours apart when White's knights are on their first squares.
int32_t HomeKnightsWhiteToMove(Table& t, int32_t) {
  return t.side == 0 && t.Array[SQ_B1] == W_KNIGHT && t.Array[SQ_G1] == W_KNIGHT ? 1 : 0;
}

TEST(EvalRunner, MismatchIsShownAndCounted) {
  PrepareRunners();
  ScratchDir dir;
  std::string content;
  // Only the first line has them; the last is no position.
  for (const char* l : VARIED) content += std::string(l) + "\n";
  content += "8/8/8/8/8/8/8/8 w - -\n";
  const std::string path = dir.Write("one-off.txt", content);

  // The expected text: each of the two boards as the runner prints it, followed by its score.
  Table given{}, mirror{};
  ASSERT_TRUE(SetFen(given, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - -"));
  ASSERT_TRUE(SetFen(mirror, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b - -"));
  const std::string boards = Capture([&] {
    given.PrintPosition();
    Print("Evaluate: 1");
    PrintLine();
    mirror.PrintPosition();
    Print("Evaluate: 0");
    PrintLine();
  });
  // The first position's mismatch prints the position, both boards and ERROR!. The empty board is
  // skipped and not counted, so the tally reads 1 of 10.
  EXPECT_EQ(Capture([&] { TestEvaluateWith(path.c_str(), 1, HomeKnightsWhiteToMove); }),
            "Testing Evaluate function: " + path + "\nPosition: " + VARIED[0] + "\n" + boards +
                "ERROR!\nSkipped: no usable position: 8/8/8/8/8/8/8/8 w - -\nFail!\nErros: 1/10\n");
}

// What the scorer saw on its first two calls, one slot for the given table and one for its mirror.
struct Seen {
  int calls = 0;
  int32_t side[2];
  u32 pawn_hash_ok[2];
  u32 keys[2];
  int32_t ep[2];
};
Seen seen;

int32_t Record(Table& t, int32_t) {
  if (seen.calls < 2) {
    seen.side[seen.calls] = t.side;
    // 1 only when the stored pawn hash equals a fresh ComputePawnHash and is nonzero.
    seen.pawn_hash_ok[seen.calls] = t.pawn_hash == ComputePawnHash(t) && t.pawn_hash != 0;
    seen.keys[seen.calls] = t.hash_lock | t.hash_index;
    // Zero only when ep_possible is zero and all four Rokir fields are nonzero; any zero field
    // adds 2.
    seen.ep[seen.calls] = t.ep_possible | (t.wRokirB & t.wRokirK & t.bRokirB & t.bRokirK ? 0 : 2);
  }
  ++seen.calls;
  return 0;
}

TEST(EvalRunner, PositionAndMirrorAreSetUpForTheScorer) {
  PrepareRunners();
  seen = Seen{};
  // The scorer returns 0 for both tables, so they agree; the run prints nothing and returns 1.
  EXPECT_EQ(Capture([] { EXPECT_EQ(TestEvaluatePositionWith("4k3/8/8/8/8/8/4P3/4K3 w KQkq e3", 1, Record), 1); }),
            "");
  ASSERT_EQ(seen.calls, 2);
  for (int i = 0; i < 2; ++i) {
    // Side 0 on the first call and 1 on the second; both hash keys are expected to be zero.
    EXPECT_EQ(seen.side[i], i);
    EXPECT_TRUE(seen.pawn_hash_ok[i]);
    EXPECT_EQ(seen.keys[i], 0u);
    EXPECT_EQ(seen.ep[i], 0);  // neither castling nor en passant is read
  }
}

// The quiescence form values each position whole: neither the stop and the
// ply that a stopped search leaves behind nor waiting input cut it short,
// so it searches as many nodes as from a clean state, and waiting input is
// still there for the command loop afterwards.
TEST(EvalRunner, QuiescenceIsNotCutByAStopOrInput) {
  PrepareRunners();
  ScratchDir dir;
  const std::string path = VariedFile(dir);
  const std::string ok = "Testing Evaluate function: " + path + "\nOk!\n";
  // A clean state first, with no stop flag, ply 0 and the node counter cleared, giving the
  // reference count.
  stop_search = 0;
  ply = 0;
  TotalNodes = 0;
  EXPECT_EQ(Capture([&] { TestEvaluate(path.c_str(), 0); }), ok);
  const u32 clean = TotalNodes;
  // More than 4 × 10 = 40 nodes, so a run cut off early would show a smaller count.
  EXPECT_GT(clean, 4u * (sizeof VARIED / sizeof VARIED[0]));

  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // The engine's input is pointed at the pipe and a quit line written; the loop waits up to about
  // two seconds for it to show as waiting.
  platform::ResetInput(fds[0]);
  ASSERT_EQ(write(fds[1], "quit\n", 5), 5);
  for (int i = 0; i < 2000 && !platform::InputWaiting(); ++i) usleep(1000);
  ASSERT_TRUE(platform::InputWaiting());
  // The state a stopped search leaves behind; the second run must still print Ok! and count
  // exactly the same nodes.
  stop_search = 1;
  ply = 5;
  TotalNodes = 0;
  EXPECT_EQ(Capture([&] { TestEvaluate(path.c_str(), 0); }), ok);
  EXPECT_EQ(TotalNodes, clean);
  EXPECT_TRUE(platform::InputWaiting());
  UseQuietInput();
  close(fds[0]);
  close(fds[1]);
}

TEST(EvalRunner, MissingShortAndUnusableFiles) {
  PrepareRunners();
  ScratchDir dir;
  const std::string missing = dir.Path("none.txt");
  // 123456, the empty line and k/K are all passed over without an error, so the run still ends
  // with Ok!.
  const std::string shorts = dir.Write("short.txt", "123456\n\nk/K\n");
  // 2000 characters is over the 999-character limit.
  const std::string longline = dir.Write("long.txt", std::string(2000, '8') + "\n");
  const int before = OpenDescriptors();
  EXPECT_EQ(Capture([&] { TestEvaluate(missing.c_str(), 1); }),
            "Testing Evaluate function: " + missing + "\nSory! I cannot find or access to test!" + missing + "\n");
  EXPECT_EQ(Capture([&] { TestEvaluate(shorts.c_str(), 1); }), "Testing Evaluate function: " + shorts + "\nOk!\n");
  EXPECT_EQ(Capture([&] { TestEvaluate(longline.c_str(), 0); }),
            "Testing Evaluate function: " + longline + "\nSkipped: a line longer than 999 characters\nOk!\n");
  const std::string varied = VariedFile(dir);
  // The varied run is done as well, so its file is included in the descriptor check.
  Capture([&] { TestEvaluate(varied.c_str(), 0); });
  EXPECT_EQ(OpenDescriptors(), before);
}

}  // namespace
