// Faults of set-up and input handled soundly, through the built engine.
#include <gtest/gtest.h>

#include <string>

#include "support/engine_process.h"

namespace {

bool Lists(const std::string& all_moves, const std::string& move) {
  return all_moves.find(". " + move + "  ") != std::string::npos;
}

// After 1. e4 d5 the state says Black's pawn just passed d6. Edit mode then
// takes that pawn off and puts a white pawn beside where it stood: no double
// step made this position, so e5 takes nothing en passant.
TEST(EditModeFaults, EnPassantStateOfTheGameDoesNotSurviveEdit) {
  EngineProcess e;
  ASSERT_TRUE(e.Start());
  const std::string moves = Ask(e, "force\ne2e4\nd7d5\nedit\n0d5\nPe5\n.\nall_moves\n");
  EXPECT_FALSE(Lists(moves, "e5d6")) << moves;
  EXPECT_TRUE(Lists(moves, "e5e6")) << moves;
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
