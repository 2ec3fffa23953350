// The book through the engine's own command loop.
#include <gtest/gtest.h>

#include <string>

#include "support/engine_process.h"

namespace {

TEST(BookBinaryTest, PlaysFromTheBookAndHintsFromTheOtherSide) {
  EngineProcess engine;
  engine.WriteFile("vwhite", "e2e4e7e5g1f3\n");
  engine.WriteFile("vblack", "e2e4e7e5\nd2d4d7d5\ne2e4e7e5\n");
  ASSERT_TRUE(engine.Start());
  ASSERT_TRUE(engine.Sync());
  EXPECT_NE(std::string::npos, engine.Output().find("Loading white book...\nLoading black book...\n"));
  engine.SendLine("new");
  ASSERT_TRUE(engine.Sync());
  engine.Mark();
  engine.SendLine("e2e4");
  ASSERT_TRUE(engine.WaitForLine("move e7e5 "));
  EXPECT_EQ("1 e7e5  2 \nmove e7e5 \n", engine.SinceMark());
  engine.Mark();
  engine.SendLine("hint");
  ASSERT_TRUE(engine.WaitForLine("Hint: g1f3 "));
}

// An analysis plays no move of the game, so the book's count of half-moves
// still matches its line and the engine follows it, for either side.
TEST(BookBinaryTest, AnAnalysisLeavesTheBookToFollow) {
  struct Case {
    const char* before;  // the interface's moves, in force mode
    const char* answer;
  } cases[] = {
      {"", "1 d2d4  1 \nmove d2d4 \n"},
      {"e2e4\n", "1 e7e5  1 \nmove e7e5 \n"},
  };
  for (const Case& c : cases) {
    EngineProcess engine;
    engine.WriteFile("vwhite", "d2d4d7d5\n");
    engine.WriteFile("vblack", "e2e4e7e5\n");
    ASSERT_TRUE(engine.Start());
    ASSERT_TRUE(engine.Sync());
    EXPECT_EQ("", Ask(engine, std::string("new\nforce\n") + c.before + "sd 1\n")) << c.before;
    Ask(engine, "analyze\n");
    EXPECT_EQ(c.answer, Ask(engine, "go\n")) << c.before;
  }
}

TEST(BookBinaryTest, WithOneFileMissingNoBookIsLoaded) {
  EngineProcess engine;
  engine.WriteFile("vwhite", "e2e4e7e5\n");
  ASSERT_TRUE(engine.Start());
  ASSERT_TRUE(engine.Sync());
  EXPECT_NE(std::string::npos, engine.Output().find("No book for black side found!\n"));
  EXPECT_EQ(std::string::npos, engine.Output().find("Loading"));
}

TEST(BookBinaryTest, CreatebookWritesBothBooks) {
  EngineProcess engine;
  engine.WriteFile("games.pgn", "[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 Nc6 1-0\n\n[Result \"0-1\"]\n\n1. d4 d5 0-1\n");
  ASSERT_TRUE(engine.Start());
  ASSERT_TRUE(engine.Sync());
  EXPECT_EQ("Creating BOOK!\nDone\nBook lines added: vwhite 1, vblack 1\n", Ask(engine, "createbook games.pgn\n"));
  EXPECT_EQ("\ne2e4e7e5g1f3b8c6\n", engine.ReadFile("vwhite"));
  EXPECT_EQ("\nd2d4d7d5\n", engine.ReadFile("vblack"));
  engine.Mark();
  engine.SendLine("createbook nothing.pgn");
  ASSERT_TRUE(engine.WaitForLine("Can't find PGN: nothing.pgn"));
}

// Move numbers that touch their moves start no game, and the count says so.
TEST(BookBinaryTest, CreatebookShowsAnEmptyBuild) {
  EngineProcess engine;
  engine.WriteFile("glued.pgn", "[Result \"1-0\"]\n\n1.e4 e5 2.Nf3 Nc6 1-0\n\n[Result \"0-1\"]\n\n1.d4 d5 0-1\n");
  ASSERT_TRUE(engine.Start());
  ASSERT_TRUE(engine.Sync());
  EXPECT_EQ("Creating BOOK!\nDone\nBook lines added: vwhite 0, vblack 0\n", Ask(engine, "createbook glued.pgn\n"));
}

// A build is no event of the game: the positions before it still count for
// a repetition after it.
TEST(BookBinaryTest, CreatebookKeepsTheGamesRepetitionRecord) {
  const char* const knights_out_and_home = "g1f3\ng8f6\nf3g1\nf6g8\n";
  const struct {
    const char* name;
    const char* pgn;
  } cases[] = {
      {"a build that adds lines", "[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 Nc6 1-0\n"},
      {"a build that adds none", "1.e4 e5\n"},
  };
  for (const auto& c : cases) {
    EngineProcess engine;
    engine.WriteFile("games.pgn", c.pgn);
    ASSERT_TRUE(engine.Start());
    ASSERT_TRUE(engine.Sync());
    EXPECT_EQ("", Ask(engine, std::string("new\nforce\n") + knights_out_and_home)) << c.name;
    Ask(engine, "createbook games.pgn\n");
    EXPECT_EQ("", Ask(engine, std::string(knights_out_and_home) + "sd 1\n")) << c.name;
    // The start position with White to move stands for the third time.
    EXPECT_EQ("1/2-1/2 {Draw by repetition}\n", Ask(engine, "go\n")) << c.name;
  }
}

}  // namespace
