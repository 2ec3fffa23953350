// Faults of set-up and input handled soundly, through the built engine.
#include <gtest/gtest.h>

#include <string>

#include "support/engine_process.h"
#include "support/lines.h"

namespace {

bool Lists(const std::string& all_moves, const std::string& move) {
  return all_moves.find(". " + move + "  ") != std::string::npos;
}

// After 1. e4 d5 the state says Black's pawn just passed d6. Edit mode then
// puts a white pawn beside it, where it could take it en passant had a
// double step led here: none did, since the position is set up anew.
TEST(EditModeFaults, EnPassantStateOfTheGameDoesNotSurviveEdit) {
  EngineProcess e;
  ASSERT_TRUE(e.Start());
  const std::string moves = Ask(e, "force\ne2e4\nd7d5\nedit\nPe5\n.\nall_moves\n");
  EXPECT_FALSE(Lists(moves, "e5d6")) << moves;
  EXPECT_TRUE(Lists(moves, "e5e6")) << moves;
  EXPECT_TRUE(Lists(moves, "e4d5")) << moves;  // the pawn is still there
  EXPECT_TRUE(e.Sync());  // still alive
}

// With no black king on the board, its old square attacks nothing: the white
// king may step next to it.
TEST(EditModeFaults, ASideWithoutAKingAttacksNothingWithIt) {
  struct Case {
    const char* what;
    const char* edit;
    const char* count;
  } cases[] = {
      {"no black king", "#\nKd7\n.\n", "All 8 moves"},
      {"a knight on the black king's old square", "#\nKd7\nc\nNe8\n.\n", "All 6 moves"},
  };
  for (const Case& c : cases) {
    EngineProcess e;
    ASSERT_TRUE(e.Start());
    const std::string moves = Ask(e, std::string("edit\n") + c.edit + "white\nall_moves\n");
    EXPECT_NE(moves.find(c.count), std::string::npos) << c.what << "\n" << moves;
  }
}

// A set-up position lets a king and a rook on their home squares castle,
// for either side, so the interface's castle is played; a rook or king off
// its square, or a rook of the other colour there, gives no castle on that
// wing. The dump then shows where the king stands, or the castle is
// answered as an illegal move.
TEST(EditModeFaults, KingAndRookOnTheirHomeSquaresMayCastle) {
  struct Case {
    const char* before;  // what the interface sends before "edit"
    const char* edit;
    const char* castle;
    const char* answer;  // to the castle
    const char* king_line;  // of the dump afterwards
  } cases[] = {
      {"", "#\nRa1\nKe1\nRh1\nc\nKe8\n.\n", "e1c1", "", "xywK= 93"},
      {"", "#\nRa1\nKe1\nRh1\nc\nKe8\n.\n", "e1g1", "", "xywK= 97"},
      {"black\n", "#\nKe1\nc\nRa8\nKe8\nRh8\n.\n", "e8c8", "", "xybK= 23"},
      {"a2a3\n", "#\nKe1\nPa3\nc\nRa8\nKe8\nRh8\n.\n", "e8g8", "", "xybK= 27"},
      {"", "#\nRb1\nKe1\nRh1\nc\nKe8\n.\n", "e1c1", "Illegal move: e1c1\n", "xywK= 95"},
      {"", "#\nRb1\nKe1\nRh1\nc\nKe8\n.\n", "e1g1", "", "xywK= 97"},
      {"", "#\nRa1\nKd1\nRh1\nc\nKe8\n.\n", "d1b1", "Illegal move: d1b1\n", "xywK= 94"},
      {"black\n", "#\nKe1\nRa8\nc\nKe8\nRh8\n.\n", "e8c8", "Illegal move: e8c8\n", "xybK= 25"},
      {"black\n", "#\nKe1\nc\nRa8\nKe8\nRh7\n.\n", "e8g8", "Illegal move: e8g8\n", "xybK= 25"},
  };
  EngineProcess e;
  ASSERT_TRUE(e.Start());
  ASSERT_TRUE(e.Sync());
  for (const Case& c : cases) {
    const std::string what = std::string(c.before) + c.edit + c.castle;
    EXPECT_EQ(Ask(e, std::string("new\nforce\n") + c.before + "edit\n" + c.edit), "") << what;
    EXPECT_EQ(Ask(e, std::string(c.castle) + "\n"), c.answer) << what;
    const std::string dump = Ask(e, "table\n");
    EXPECT_NE(dump.find(std::string("\n") + c.king_line + "\n"), std::string::npos) << what << "\n" << dump;
  }
}

// The interface's own steps: it sets the position up, castles long and asks
// the engine to answer for Black.
TEST(EditModeFaults, EngineAnswersTheInterfaceCastleForTheOtherSide) {
  EngineProcess e;
  ASSERT_TRUE(e.Start());
  ASSERT_TRUE(e.Sync());
  EXPECT_EQ(Ask(e, "new\nforce\nedit\n#\nRa1\nKe1\nRh1\nPa2\nc\nKe8\nPa7\nc\n.\ne1c1\nsd 1\n"), "");
  std::string reply;
  for (const std::string& line : Lines(Ask(e, "go\n")))
    if (line.rfind("move ", 0) == 0) reply = line;
  // Black has only its king on e8 and its pawn on a7.
  EXPECT_TRUE(reply.rfind("move e8", 0) == 0 || reply.rfind("move a7", 0) == 0) << reply;
}

// A move-shaped word that is no legal move is answered as an illegal move
// whatever check: says, so that the interface takes it back; any other
// unknown word is answered only with check: on.
TEST(InterfaceMoveFaults, EveryMoveTheEngineCannotPlayIsAnswered) {
  struct Case {
    const char* what;
    const char* setup;
    const char* word;
    bool move_shaped;
  } cases[] = {
      {"an impossible move", "", "e2e5", true},
      {"the other side's move", "", "e7e5", true},
      {"from an empty square", "", "e3e4", true},
      {"a promotion letter on an impossible move", "", "e2e5q", true},
      {"a pawn to the last rank without its piece", "edit\n#\nKe1\nPa7\nc\nKh8\n.\n", "a7a8", true},
      {"a pinned bishop", "edit\n#\nKe1\nBe2\nc\nKe8\nRe7\n.\n", "e2d3", true},
      {"a king as the promotion", "edit\n#\nKe1\nPa7\nc\nKh8\n.\n", "a7a8k", true},
      {"a letter that is no piece on a promotion", "edit\n#\nKe1\nPa7\nc\nKh8\n.\n", "a7a8x", true},
      {"capital letters", "", "E2E4", false},
      {"a rank beyond the board", "", "e2e9", false},
      {"a file beyond the board", "", "i2i4", false},
      {"six characters", "", "e2e4qq", false},
      {"three characters", "", "e2e", false},
  };
  for (const char* ini : {"check: off\n", "check: on\n"}) {
    const std::string settings = ini;
    const bool check = settings == "check: on\n";
    EngineProcess e;
    ASSERT_TRUE(e.Start(&settings));
    ASSERT_TRUE(e.Sync());
    for (const Case& c : cases) {
      EXPECT_EQ(Ask(e, std::string("new\nforce\n") + c.setup), "") << c.what;
      const std::string word = c.word;
      const std::string answer = c.move_shaped ? "Illegal move: " + word + "\n"
                                 : check       ? "Error (unknown command): " + word + "\n"
                                               : "";
      EXPECT_EQ(Ask(e, word + "\n"), answer) << c.what << ", " << ini;
    }
  }
}

// A test file names an en-passant square that no double step passed: the
// runner takes no en-passant capture from it.
TEST(TestFileFaults, EnPassantSquareOnlyWhereADoubleStepPassed) {
  EngineProcess e;
  e.WriteFile("ep.epd", "4k3/8/8/4P3/8/8/8/4K3 w - d5 bm Kd2;\n");
  ASSERT_TRUE(e.Start());
  const std::string out = Ask(e, "epdtest ep.epd 0\n");
  EXPECT_NE(out.find("All 6 moves"), std::string::npos) << out;
  EXPECT_EQ(out.find("e5d6"), std::string::npos) << out;
}

// The comment of "result" ends with a word whose last character is "}",
// however long that word is; the next command is read as a command.
TEST(ResultFaults, ALongLastWordStillEndsTheComment) {
  EngineProcess e;
  ASSERT_TRUE(e.Start());
  const std::string long_word(80, 'x');
  e.Mark();
  e.Send("result 1-0 {White mates with " + long_word + "}\n");
  EXPECT_TRUE(e.Sync(10000)) << "the sync command was taken for part of the comment";
}

// Without memory for even one megabyte of transposition table the engine
// stops at start-up with a fatal line, as it does for the pawn hash.
TEST(StartupFaults, TranspositionTableThatCannotBeAllocatedIsFatal) {
#ifdef VELLORA_SANITIZED
  GTEST_SKIP() << "the sanitizers own malloc";
#endif
  EngineProcess e;
  e.SetEnv("LD_PRELOAD", NO_BIG_MALLOC_LIBRARY);
  ASSERT_TRUE(e.Start());
  int code = -1;
  ASSERT_TRUE(e.WaitExit(10000, &code, false));
  EXPECT_EQ(code, 1);
  EXPECT_NE(e.Output().find("*** cannot allocate the transposition table\n"), std::string::npos) << e.Output();
}

}  // namespace
