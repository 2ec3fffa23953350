// The book through the engine's own command loop.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "support/engine_process.h"

namespace {

// The engine started on a book of these two files.
void StartWithBook(EngineProcess& engine, const char* vwhite, const char* vblack) {
  engine.WriteFile("vwhite", vwhite);
  engine.WriteFile("vblack", vblack);
  ASSERT_TRUE(engine.Start());
  ASSERT_TRUE(engine.Sync());
}

// The engine's answer to each command from a book of one line a side: the
// line's one candidate, then the move.
struct BookExchange {
  const char* sent;
  const char* move;
};

void ExpectBookMoves(EngineProcess& engine, std::initializer_list<BookExchange> exchanges) {
  for (const BookExchange& x : exchanges)
    EXPECT_EQ(std::string("1 ") + x.move + "  1\nmove " + x.move + "\n", Ask(engine, x.sent)) << x.sent;
}

TEST(BookBinaryTest, PlaysFromTheBookAndHintsFromTheOtherSide) {
  EngineProcess engine;
  ASSERT_NO_FATAL_FAILURE(StartWithBook(engine, "e2e4e7e5g1f3\n", "e2e4e7e5\nd2d4d7d5\ne2e4e7e5\n"));
  EXPECT_NE(std::string::npos, engine.Output().find("Loading white book...\nLoading black book...\n"));
  engine.SendLine("new");
  ASSERT_TRUE(engine.Sync());
  engine.Mark();
  engine.SendLine("e2e4");
  ASSERT_TRUE(engine.WaitForLine("move e7e5"));
  EXPECT_EQ("1 e7e5  2\nmove e7e5\n", engine.SinceMark());
  engine.Mark();
  engine.SendLine("hint");
  ASSERT_TRUE(engine.WaitForLine("Hint: g1f3"));
}

// An analysis plays no move of the game, so the book's count of half-moves
// still matches its line and the engine follows it, for either side.
TEST(BookBinaryTest, AnAnalysisLeavesTheBookToFollow) {
  struct Case {
    const char* before;  // the interface's moves, in force mode
    const char* answer;
  } cases[] = {
      {"", "1 d2d4  1\nmove d2d4\n"},
      {"e2e4\n", "1 e7e5  1\nmove e7e5\n"},
  };
  for (const Case& c : cases) {
    EngineProcess engine;
    ASSERT_NO_FATAL_FAILURE(StartWithBook(engine, "d2d4d7d5\n", "e2e4e7e5\n"));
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

// xboard's and pychess's way to set up a position with Black to move: a
// move in force mode, then edit mode. The moves before the set-up match a
// line of Black's book, whose move is legal on the new board too.
const char* const SET_UP_BLACK_TO_MOVE =
    "new\nforce\na2a3\nedit\n#\nPf2\nPg2\nPh2\nKg1\nc\nRa8\nKg8\nPe7\nPf7\nPg7\nPh7\n.\n";

// A set-up position is out of the book until "new": no book move, and no
// book hint, where Ra1 mates.
TEST(BookBinaryTest, ASetUpPositionIsOutOfBookUntilNew) {
  EngineProcess engine;
  ASSERT_NO_FATAL_FAILURE(StartWithBook(engine, "e2e4e7e5g1f3\n", "a2a3e7e5g1f3b8c6\n"));
  EXPECT_EQ("", Ask(engine, SET_UP_BLACK_TO_MOVE));
  EXPECT_EQ("", Ask(engine, "hint\n"));
  EXPECT_EQ("", Ask(engine, "level 40 5 0\ntime 30000\notim 30000\nsd 3\n"));
  engine.Mark();
  engine.SendLine("go");
  ASSERT_TRUE(engine.WaitForLine("move a8a1")) << engine.SinceMark();
  EXPECT_EQ(std::string::npos, engine.SinceMark().find("e7e5")) << engine.SinceMark();
  // A new game follows the book again.
  EXPECT_EQ("", Ask(engine, "new\n"));
  EXPECT_EQ("Hint: e2e4\n", Ask(engine, "hint\n"));
  EXPECT_EQ("1 e2e4  1\nmove e2e4\n", Ask(engine, "go\n"));
}

// The book hint names only a move the side to move can play: a proposal
// that does not fit the board is passed over.
TEST(BookBinaryTest, TheBookHintIsALegalMove) {
  const struct {
    const char* vwhite;
    const char* setup;
    const char* hint;
  } cases[] = {
      {"e2e5e7e5\n", "new\n", ""},
      {"e2e5e7e5\ne2e4e7e5\nd2d4\n", "new\n", "Hint: e2e4\n"},
      {"e2e4e7e5\n", "new\n", "Hint: e2e4\n"},
  };
  for (const auto& c : cases) {
    EngineProcess engine;
    ASSERT_NO_FATAL_FAILURE(StartWithBook(engine, c.vwhite, "e2e4e7e5\n"));
    EXPECT_EQ("", Ask(engine, c.setup)) << c.vwhite;
    EXPECT_EQ(c.hint, Ask(engine, "hint\n")) << c.vwhite;
  }
  // A set-up position whose man the book's move would take is no longer
  // there gets no hint either.
  EngineProcess engine;
  ASSERT_NO_FATAL_FAILURE(StartWithBook(engine, "e2e4e7e5g1f3\n", "a2a3e7e5g1f3b8c6\n"));
  std::string without_e7 = SET_UP_BLACK_TO_MOVE;
  without_e7.erase(without_e7.find("Pe7\n"), 4);
  EXPECT_EQ("", Ask(engine, without_e7));
  EXPECT_EQ("", Ask(engine, "hint\n"));
}

// A hand-edited book whose illegal proposal outweighs the legal one beside
// it many times over: the legal one is played, the game stays in the book,
// and every proposal is still shown.
TEST(BookBinaryTest, AnIllegalProposalNeverEndsTheBook) {
  constexpr int ILLEGAL_LINES = 2400;  // of the 2500 lines a book keeps
  std::string vwhite, vblack;
  for (int i = 0; i < ILLEGAL_LINES; ++i) {
    vwhite += "e2e4e7e5g1g3\n";
    vblack += "e2e4e7e4\n";
  }
  vwhite += "e2e4e7e5g1f3\n";
  vblack += "e2e4c7c5\n";
  const std::string weight = std::to_string(ILLEGAL_LINES);
  constexpr int RUNS = 3;
  for (int run = 0; run < RUNS; ++run) {
    EngineProcess engine;
    ASSERT_NO_FATAL_FAILURE(StartWithBook(engine, vwhite.c_str(), vblack.c_str()));
    EXPECT_EQ("", Ask(engine, "new\nsd 1\n"));
    EXPECT_EQ("1 e2e4  " + std::to_string(ILLEGAL_LINES + 1) + "\nmove e2e4\n", Ask(engine, "go\n")) << run;
    EXPECT_EQ("1 g1g3  " + weight + "\n2 g1f3  1\nmove g1f3\n", Ask(engine, "e7e5\n")) << run;
    EXPECT_EQ("", Ask(engine, "new\nsd 1\n"));
    EXPECT_EQ("1 e7e4  " + weight + "\n2 c7c5  1\nmove c7c5\n", Ask(engine, "e2e4\n")) << run;
  }
}

// The engine's book moves count toward the fifty moves: its last one, a
// pawn's step, starts the count afresh, so the claim falls due a hundred
// plies after it and not before.
TEST(BookBinaryTest, BookMovesCountTowardTheFiftyMoves) {
  const std::string quiet_plies =
      "c5b4 d1d2 c6e7 e1f1 f6g4 c4b3 b4d6 f3e1 d6a3 e1f3 e7f5 c3e2 f5g3 f1e1 a3c5 b3c4 d8h4 e2d4 h4h5 d4e6 "
      "h8g8 h1g1 g4e3 d2a5 a8b8 f3d2 h5h6 d2b1 c5a3 e6g5 e3g4 c1f4 g3f1 b1d2 a3f8 f4e3 e8e7 e3d4 h6h4 c4b3 "
      "g4h6 a5b5 b8a8 d2c4 h6g4 a1b1 g4f6 g5h3 h4g3 b5a5 g3e3 e1d1 f6g4 a5c3 g4f6 c3d2 e7e8 g1h1 f6h5 d4c3 "
      "h5f6 c3b4 f6h5 c4a3 e3h6 d2c3 h6g6 b4d6 g8h8 d6c5 g6c6 h3g1 c6a6 b3e6 h8g8 c5d6 a6a4 d6b4 h5f4 a3c4 "
      "f4d5 g1h3 f1g3 b4a5 e8d8 c3e1 g3e2 c4a3 d8e7 h3g1 a4d4 a3b5 d5b4 a5b6 b4c6 e6b3 e7e8";
  const struct {
    const char* more;  // quiet plies after the ninety-seven
    bool claim;
  } cases[] = {
      {"", false},
      {"b3e6\ne8e7\ne6b3\n", true},
  };
  for (const auto& c : cases) {
    EngineProcess engine;
    ASSERT_NO_FATAL_FAILURE(StartWithBook(engine, "e2e4e7e5g1f3b8c6f1c4g8f6b1c3f8c5d2d3\n", "e2e4e7e5\n"));
    ExpectBookMoves(engine, {{"new\ngo\n", "e2e4"},
                             {"e7e5\n", "g1f3"},
                             {"b8c6\n", "f1c4"},
                             {"g8f6\n", "b1c3"},
                             {"f8c5\n", "d2d3"}});
    std::string plies = "force\n";
    for (char ch : quiet_plies) plies += ch == ' ' ? '\n' : ch;
    EXPECT_EQ("", Ask(engine, plies + "\n" + c.more + "sd 1\n"));
    const std::string answer = Ask(engine, "go\n");
    if (c.claim) {
      EXPECT_EQ("1/2-1/2 {50 moves}\n", answer);
    } else {
      EXPECT_EQ(std::string::npos, answer.find("1/2-1/2")) << answer;
      EXPECT_EQ(0u, Lines(answer).back().rfind("move ", 0)) << answer;
    }
  }
}

// The positions after the engine's book moves count toward a repetition:
// the one after 1.e4 stands here for the third time, twice reached by
// book moves.
TEST(BookBinaryTest, BookMovesCountTowardARepetition) {
  EngineProcess engine;
  ASSERT_NO_FATAL_FAILURE(StartWithBook(engine, "e2e4g8f6g1f3f6g8f3g1\n", "d2d4d7d5\n"));
  ExpectBookMoves(engine, {{"new\ngo\n", "e2e4"}, {"g8f6\n", "g1f3"}, {"f6g8\n", "f3g1"}});
  EXPECT_EQ("", Ask(engine, "force\ng8f6\ng1f3\nf6g8\nf3g1\nsd 1\n"));
  EXPECT_EQ("1/2-1/2 {Draw by repetition}\n", Ask(engine, "go\n"));
}

// The scratch file is never the file a build reads or appends to, under
// whatever name: the build is refused before anything is written.
TEST(BookBinaryTest, CreatebookNeverEmptiesItsInputOrABook) {
  const std::string pgn = "[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 Nc6 1-0\n";
  const std::string refused_pgn = "Creating BOOK!\nCan't write TMP: vellora.tmp is the PGN file\n";
  enum class Link { NONE, SYMBOLIC, HARD };
  const struct {
    const char* argument;
    const char* file;    // written with the PGN
    const char* target;  // what vellora.tmp links to, if it is a link
    Link link;
    std::string answer;
  } cases[] = {
      {"vellora.tmp", "vellora.tmp", nullptr, Link::NONE, refused_pgn},
      {"./vellora.tmp", "vellora.tmp", nullptr, Link::NONE, refused_pgn},
      {"games.pgn", "games.pgn", "games.pgn", Link::SYMBOLIC, refused_pgn},
      {"games.pgn", "games.pgn", "games.pgn", Link::HARD, refused_pgn},
      {"games.pgn", "games.pgn", "vwhite", Link::SYMBOLIC,
       "Creating BOOK!\nCan't write TMP: vellora.tmp is the book file vwhite\n"},
      {"games.pgn", "games.pgn", "vblack", Link::HARD,
       "Creating BOOK!\nCan't write TMP: vellora.tmp is the book file vblack\n"},
  };
  for (const auto& c : cases) {
    EngineProcess engine;
    engine.WriteFile(c.file, pgn);
    engine.WriteFile("vwhite", "e2e4e7e5\n");
    engine.WriteFile("vblack", "d2d4d7d5\n");
    const std::string scratch = engine.Dir() + "/vellora.tmp";
    if (c.link == Link::SYMBOLIC) {
      ASSERT_EQ(0, symlink(c.target, scratch.c_str()));
    } else if (c.link == Link::HARD) {
      ASSERT_EQ(0, link((engine.Dir() + "/" + c.target).c_str(), scratch.c_str()));
    }
    ASSERT_TRUE(engine.Start());
    ASSERT_TRUE(engine.Sync());
    EXPECT_EQ(c.answer, Ask(engine, std::string("createbook ") + c.argument + "\n")) << c.argument;
    EXPECT_EQ(pgn, engine.ReadFile(c.file)) << c.argument;
    EXPECT_EQ("e2e4e7e5\n", engine.ReadFile("vwhite")) << c.argument;
    EXPECT_EQ("d2d4d7d5\n", engine.ReadFile("vblack")) << c.argument;
  }
}

// A scratch name that is not a plain file of its own is refused at once,
// and nothing is written: not the books, not the scratch file, not a file
// a link names. A FIFO that nobody reads must not hold the engine.
TEST(BookBinaryTest, CreatebookWritesOnlyAScratchFileOfItsOwn) {
  const std::string pgn = "[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 Nc6 1-0\n";
  enum class Kind { FIFO, SYMBOLIC, HARD, DIRECTORY };
  const struct {
    const char* name;
    Kind kind;
    const char* target;  // what a link names
  } cases[] = {
      {"a FIFO", Kind::FIFO, nullptr},
      {"a symbolic link to the settings", Kind::SYMBOLIC, "vellora.ini"},
      {"a dangling symbolic link", Kind::SYMBOLIC, "missing.txt"},
      {"a hard link to the settings", Kind::HARD, "vellora.ini"},
      {"a directory", Kind::DIRECTORY, nullptr},
  };
  for (const auto& c : cases) {
    EngineProcess engine;
    engine.WriteFile("games.pgn", pgn);
    ASSERT_NO_FATAL_FAILURE(StartWithBook(engine, "e2e4e7e5\n", "d2d4d7d5\n"));
    const std::string ini = engine.ReadFile("vellora.ini");
    ASSERT_NE("", ini) << c.name;
    const std::string scratch = engine.Dir() + "/vellora.tmp";
    const std::string target = c.target != nullptr ? engine.Dir() + "/" + c.target : "";
    switch (c.kind) {
      case Kind::FIFO:
        ASSERT_EQ(0, mkfifo(scratch.c_str(), 0600)) << c.name;
        break;
      case Kind::SYMBOLIC:
        ASSERT_EQ(0, symlink(c.target, scratch.c_str())) << c.name;
        break;
      case Kind::HARD:
        ASSERT_EQ(0, link(target.c_str(), scratch.c_str())) << c.name;
        break;
      case Kind::DIRECTORY:
        ASSERT_EQ(0, mkdir(scratch.c_str(), 0700)) << c.name;
        break;
    }
    struct stat before;
    ASSERT_EQ(0, lstat(scratch.c_str(), &before)) << c.name;
    EXPECT_EQ("Creating BOOK!\nCan't write TMP: vellora.tmp\n", Ask(engine, "createbook games.pgn\n", 5000)) << c.name;
    // Still answering, from the book it had.
    EXPECT_EQ("Hint: e2e4\n", Ask(engine, "hint\n", 5000)) << c.name;
    EXPECT_EQ(pgn, engine.ReadFile("games.pgn")) << c.name;
    EXPECT_EQ("e2e4e7e5\n", engine.ReadFile("vwhite")) << c.name;
    EXPECT_EQ("d2d4d7d5\n", engine.ReadFile("vblack")) << c.name;
    EXPECT_EQ(ini, engine.ReadFile("vellora.ini")) << c.name;
    EXPECT_FALSE(engine.FileExists("missing.txt")) << c.name;
    struct stat after;
    ASSERT_EQ(0, lstat(scratch.c_str(), &after)) << c.name;
    EXPECT_EQ(before.st_mode, after.st_mode) << c.name;
    EXPECT_EQ(before.st_ino, after.st_ino) << c.name;
    EXPECT_EQ(before.st_size, after.st_size) << c.name;
  }
}

// A book file given as the input is read whole before anything is
// appended: its lines stay, and it gains only the build's line end.
TEST(BookBinaryTest, CreatebookFromABookKeepsItsLines) {
  for (const char* book : {"vwhite", "vblack"}) {
    EngineProcess engine;
    ASSERT_NO_FATAL_FAILURE(StartWithBook(engine, "e2e4e7e5\n", "d2d4d7d5\n"));
    EXPECT_EQ("Creating BOOK!\nDone\nBook lines added: vwhite 0, vblack 0\n",
              Ask(engine, std::string("createbook ") + book + "\n"))
        << book;
    EXPECT_EQ("e2e4e7e5\n\n", engine.ReadFile("vwhite")) << book;
    EXPECT_EQ("d2d4d7d5\n\n", engine.ReadFile("vblack")) << book;
  }
}

// Only a regular file is read as the PGN: a FIFO that nobody writes, or a
// directory, is refused at once, and the engine goes on answering.
TEST(BookBinaryTest, CreatebookReadsOnlyARegularFile) {
  EngineProcess engine;
  ASSERT_TRUE(engine.Start());
  ASSERT_TRUE(engine.Sync());
  ASSERT_EQ(0, mkfifo((engine.Dir() + "/fifo.pgn").c_str(), 0600));
  ASSERT_EQ(0, mkdir((engine.Dir() + "/folder.pgn").c_str(), 0700));
  EXPECT_EQ("Creating BOOK!\nCan't find PGN: fifo.pgn\n", Ask(engine, "createbook fifo.pgn\n", 10000));
  EXPECT_EQ("Creating BOOK!\nCan't find PGN: folder.pgn\n", Ask(engine, "createbook folder.pgn\n", 10000));
}

}  // namespace
