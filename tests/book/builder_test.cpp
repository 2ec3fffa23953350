/*
 * Tests CreateBook, which reads a PGN file in the fixture's temporary directory, writes the games'
 * movetext to a scratch file and appends coordinate move lines to the white and black book files.
 * Each test writes PGN text, runs the build through Build or Run, and compares the printed text,
 * the returned BookLinesAdded counts and the books' contents. The Result tag, a later "*" result
 * or a result letter inside a comment decides which book a game's moves go to. Moves are recorded
 * as four-character from-to pairs, up to twenty-five plies, and recording stops at the first word
 * that cannot be played.
 */
#include <sys/stat.h>

#include <string>

#include "board/game_history.h"
#include "board/movegen.h"
#include "book_fixture.h"
#include "real_games.h"

namespace {

class CreateBookTest : public BookDirTest {
 protected:
  // Writes the PGN text under the given name, which defaults to "games.pgn", and builds from it.
  std::string Build(const std::string& pgn_text, const char* name = "games.pgn") {
    WriteFile(name, pgn_text);
    return Run(name);
  }
  // Compares the open descriptor count before and after CreateBook to catch a file left open, and
  // keeps CreateBook's returned counts in added.
  std::string Run(const char* name) {
    const int fds = OpenDescriptors();
    testing::internal::CaptureStdout();
    added = CreateBook(name);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(fds, OpenDescriptors()) << "a file was left open";
    return out;
  }
  std::string White() { return ReadWholeFile(WHITE_BOOK_FILE); }
  std::string Black() { return ReadWholeFile(BLACK_BOOK_FILE); }
  // Loops call this between cases, because a build appends to the books instead of replacing them.
  void RemoveBooks() {
    std::filesystem::remove(WHITE_BOOK_FILE);
    std::filesystem::remove(BLACK_BOOK_FILE);
  }

  // Starts at -1 so a check made before any Run cannot pass as a zero count.
  BookLinesAdded added{-1, -1};  // what the last build returned
};

// What a build that reached its end prints.
std::string BuildOutput(int32_t white_lines, int32_t black_lines) {
  // For example, BuildOutput(1, 0) ends with "vwhite 1, vblack 0\n".
  return "Creating BOOK!\nDone\nBook lines added: vwhite " + std::to_string(white_lines) + ", vblack " +
         std::to_string(black_lines) + "\n";
}

// Counts the lines whose first character is not a line feed, so empty lines are skipped; for
// "\ne2e4\n" only index 1 starts a line with a move, giving 1.
int32_t LinesWithMoves(const std::string& book) {
  int32_t lines = 0;
  for (size_t at = 0; at < book.size(); ++at)
    if (book[at] != '\n' && (at == 0 || book[at - 1] == '\n')) ++lines;
  return lines;
}

const char SPANISH_GAME[] = "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6";
// SPANISH_GAME in coordinate form, four characters per ply: e4 is e2e4, a6 is a7a6.
const char SPANISH_LINE[] = "e2e4e7e5g1f3b8c6f1b5a7a6";

// One tagged game: the Event and Result tags, a blank line, then the movetext.
std::string Game(const std::string& result_tag, const std::string& movetext) {
  return "[Event \"Test\"]\n[Result \"" + result_tag + "\"]\n\n" + movetext + "\n";
}

TEST_F(CreateBookTest, WinByWhiteGoesToWhitesBookOnly) {
  const std::string out = Build(Game("1-0", std::string(SPANISH_GAME) + " 1-0"));
  EXPECT_EQ(BuildOutput(1, 0), out);
  // The scratch file holds the game's movetext, with the "w" marker of the book it goes to in
  // front.
  EXPECT_EQ(" w   1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 1-0 ", ReadWholeFile(BOOK_SCRATCH_FILE));
  EXPECT_EQ(std::string("\n") + SPANISH_LINE + "\n", White());
  EXPECT_EQ("\n", Black());
}

// A draw goes to both books, and a win goes only to the winner's book.
TEST_F(CreateBookTest, ResultChoosesTheBooks) {
  const std::string line = std::string("\n") + SPANISH_LINE;
  const struct {
    const char* tag;
    std::string white, black;
  } cases[] = {
      {"1-0", line + "\n", "\n"},
      {"0-1", "\n", line + "\n"},
      {"1/2-1/2", line + "\n", line + "\n"},
  };
  for (const auto& c : cases) {
    RemoveBooks();
    Build(Game(c.tag, std::string(SPANISH_GAME) + " " + c.tag));
    EXPECT_EQ(c.white, White()) << c.tag;
    EXPECT_EQ(c.black, Black()) << c.tag;
  }
}

// The "*" game carries no result of its own, so its moves follow the previous game into Black's
// book, each game on its own line.
TEST_F(CreateBookTest, UnknownResultFollowsThePreviousGame) {
  Build(Game("0-1", "1. d4 d5 0-1") + Game("*", std::string(SPANISH_GAME) + " *"));
  EXPECT_EQ("\n", White());
  EXPECT_EQ(std::string("\nd2d4d7d5\n") + SPANISH_LINE + "\n", Black());
}

// With no tags at all, the line has no leading line feed, and both books get the moves.
TEST_F(CreateBookTest, GameWithoutAnyResultGoesToBothBooks) {
  Build("1. e4 e5 2. Nf3 *\n");
  EXPECT_EQ("e2e4e7e5g1f3\n", White());
  EXPECT_EQ("e2e4e7e5g1f3\n", Black());
}

// The line already in the book is kept. The second Run reports 1 and 0, so only this build's lines
// are counted.
TEST_F(CreateBookTest, BuildsAppendToTheBooks) {
  WriteFile(WHITE_BOOK_FILE, "d2d4\n");
  Build(Game("1-0", "1. e4 e5 1-0"));
  EXPECT_EQ(BuildOutput(1, 0), Run("games.pgn")) << "lines already there were counted";
  EXPECT_EQ("d2d4\n\ne2e4e7e5\n\ne2e4e7e5\n", White());
  EXPECT_EQ("\n\n", Black());
}

// Castling is written as the king's two-square move (e1g1, e8c8). A from file or from rank chooses
// between two pieces, and "1..." move numbers are skipped.
TEST_F(CreateBookTest, MoveWords) {
  const struct {
    const char* name;
    const char* movetext;
    const char* line;
  } cases[] = {
      {"castling is the king's move", "1. e4 e5 2. Nf3 Nc6 3. Bc4 Nf6 4. O-O", "e2e4e7e5g1f3b8c6f1c4g8f6e1g1"},
      {"black castles long", "1. d4 d5 2. Nc3 Nc6 3. Bf4 Bf5 4. Qd2 Qd7 5. e3 O-O-O",
       "d2d4d7d5b1c3b8c6c1f4c8f5d1d2d8d7e2e3e8c8"},
      {"pawn capture by file letter", "1. e4 d5 2. exd5", "e2e4d7d5e4d5"},
      {"check marks are dropped", "1. e4 f6 2. Qh5+ g6", "e2e4f7f6d1h5g7g6"},
      {"from file picks the knight", "1. d4 d5 2. c4 Nf6 3. Nc3 Nfd7", "d2d4d7d5c2c4g8f6b1c3f6d7"},
      {"from rank picks the knight", "1. d4 d5 2. c4 Nf6 3. Nc3 N6d7", "d2d4d7d5c2c4g8f6b1c3f6d7"},
      {"two rooks: first in the list", "1. h4 h5 2. Rh3 Rh6 3. a4 a5 4. Ra3", "h2h4h7h5h1h3h8h6a2a4a7a5h3a3"},
      {"rook by from rank and by from file", "1. h4 h5 2. Rh3 Rh6 3. a4 a5 4. R1a3 Ra6 5. Rae3",
       "h2h4h7h5h1h3h8h6a2a4a7a5a1a3a8a6a3e3"},
      {"black move numbers", "1. e4 1... e5 2. Nf3", "e2e4e7e5g1f3"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(WHITE_BOOK_FILE);
    Build(Game("1-0", c.movetext));
    EXPECT_EQ(std::string("\n") + c.line + "\n", White()) << c.name;
  }
}

// Both knights reach d7; the one on b8 comes first in the legal list.
TEST_F(CreateBookTest, AmbiguousMoveTakesTheFirstInTheLegalList) {
  // Both the bare "Nd7" and "Nbd7" give b8d7.
  Build(Game("1-0", "1. d4 d5 2. c4 Nf6 3. Nc3 Nd7"));
  EXPECT_EQ("\nd2d4d7d5c2c4g8f6b1c3b8d7\n", White());
  std::filesystem::remove(WHITE_BOOK_FILE);
  Build(Game("1-0", "1. d4 d5 2. c4 Nf6 3. Nc3 Nbd7"));
  EXPECT_EQ("\nd2d4d7d5c2c4g8f6b1c3b8d7\n", White());
}

// What a word inside a game does: either the recording stops there, or the
// word is passed over and the moves after it are still recorded.
TEST_F(CreateBookTest, WordsThatStopOrPassTheRecording) {
  // The word sits between "2." and "Nf3", so a word that passes leaves four plies and a word that
  // stops leaves only e2e4e7e5. "O-O" stops here because f1 and g1 are still occupied after 1. e4
  // e5.
  const std::string stopped = "e2e4e7e5";
  const std::string passed = "e2e4e7e5g1f3b8c6";
  const struct {
    const char* word;
    bool passes;
  } cases[] = {
      {"$1", false},        {"0-0", false},   {"e8=Q", false},    {"a8Q", false},       {"!!", false},
      {"?!", false},        {"Qf7#", false},  {"1-0", false},     {"{a", false},        {"e4!", false},
      {"{Comment}", true},  {"2...", true},   {";", true},        {"1/2-1/2", true},    {"*", true},
      {"ed8=Q", true},      {"(Note)", true}, {"Nf3??", true},    {"O-O", false},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(WHITE_BOOK_FILE);
    Build(Game("1-0", std::string("1. e4 e5 2. ") + c.word + " Nf3 Nc6"));
    EXPECT_EQ("\n" + (c.passes ? passed : stopped) + "\n", White()) << c.word;
  }
}

// The knights dance out and home again for the given number of plies.
std::string KnightDance(int plies) {
  // The four plies bring both knights home again, so any number of plies stays legal. A move
  // number comes before each White ply; three plies give "1. Nf3 Nf6 2. Ng1 ".
  const char* const moves[] = {"Nf3", "Nf6", "Ng1", "Ng8"};
  std::string text;
  for (int ply = 0; ply < plies; ++ply) {
    if (ply % 2 == 0) text += std::to_string(ply / 2 + 1) + ". ";
    text += std::string(moves[ply % 4]) + " ";
  }
  return text;
}

// Each four-ply cycle is 16 characters, so six cycles make 24 plies (96 characters). The 25th ply
// adds g1f3 for 100 characters, and anything longer is cut back to that.
TEST_F(CreateBookTest, RecordsAtMostTwentyFivePlies) {
  const std::string four_moves = "g1f3g8f6f3g1f6g8";
  const std::string twenty_four_plies = four_moves + four_moves + four_moves + four_moves + four_moves + four_moves;
  const struct {
    int plies;
    std::string line;
  } cases[] = {
      {24, twenty_four_plies},
      {25, twenty_four_plies + "g1f3"},
      {26, twenty_four_plies + "g1f3"},
      {80, twenty_four_plies + "g1f3"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(WHITE_BOOK_FILE);
    Build(Game("1-0", KnightDance(c.plies) + "1-0"));
    EXPECT_EQ("\n" + c.line + "\n", White()) << c.plies << " plies";
  }
}

// White cannot play e5 on its first move, so the game gives only its line feed and no moves.
TEST_F(CreateBookTest, UnplayableFirstMoveLeavesAnEmptyLine) {
  Build(Game("1-0", "1. e5 e5 2. Nf3 1-0"));
  EXPECT_EQ("\n\n", White());
}

// A move number glued to its move starts no game, so both books get only the build's closing line
// feed and both counts are 0.
TEST_F(CreateBookTest, MoveNumbersGluedToMovesStartNoGame) {
  EXPECT_EQ(BuildOutput(0, 0), Build(Game("1-0", "1.e4 e5 2.Nf3 Nc6 1-0") + Game("1-0", "1.d4 d5 1-0")));
  EXPECT_EQ("\n", White());
  EXPECT_EQ("\n", Black());
}

// A line counts when it holds at least one move: neither the bare line feed
// of a game that stops at once nor the build's closing line feed does. The
// count is returned as well as printed.
TEST_F(CreateBookTest, CountsTheLinesWithMovesEachBookReceived) {
  // Each case checks that the printed counts, the returned counts and the books' non-empty lines
  // all agree.
  const struct {
    const char* name;
    std::string pgn;
    int32_t white, black;
  } cases[] = {
      {"no games", "", 0, 0},
      {"a game won by White", Game("1-0", "1. e4 e5 1-0"), 1, 0},
      {"a game won by Black", Game("0-1", "1. e4 e5 0-1"), 0, 1},
      {"a drawn game counts for both", Game("1/2-1/2", "1. e4 e5 1/2-1/2"), 1, 1},
      {"a game with one move", Game("1-0", "1. d4 1-0"), 1, 0},
      {"a game that stops at its first move", Game("0-1", "1. e5 e5 0-1"), 0, 0},
      {"an empty game between two", Game("1-0", "1. e4 1-0") + Game("1-0", "1. e5 1-0") + Game("0-1", "1. d4 0-1"),
       1, 1},
      {"a game without tags", "1. e4 e5 *\n", 1, 1},
      {"move numbers glued to their moves", Game("1-0", "1.e4 e5 1-0") + Game("1/2-1/2", "1.d4 d5 1/2-1/2"), 0, 0},
      {"a result letter inside a game", Game("1-0", "1. e4 e5 2. Nf3 { b } Nc6 1-0"), 1, 1},
      {"a letter that sends a game back and forth", Game("1-0", "1. e4 { b } e5 { w } 2. Nf3 1-0"), 1, 1},
  };
  for (const auto& c : cases) {
    RemoveBooks();
    EXPECT_EQ(BuildOutput(c.white, c.black), Build(c.pgn)) << c.name;
    EXPECT_EQ(c.white, added.white) << c.name;
    EXPECT_EQ(c.black, added.black) << c.name;
    EXPECT_EQ(c.white, LinesWithMoves(White())) << c.name;
    EXPECT_EQ(c.black, LinesWithMoves(Black())) << c.name;
  }
}

TEST_F(CreateBookTest, ResultLetterInsideACommentSwitchesTheBooks) {
  // The "{ b }" comment after Nf3 sends the rest of the game to Black's book. Nc6 starts a Black
  // line with no leading line feed, while White's line ends at g1f3.
  Build(Game("1-0", "1. e4 e5 2. Nf3 { b } Nc6 1-0"));
  EXPECT_EQ("\ne2e4e7e5g1f3\n", White());
  EXPECT_EQ("b8c6\n", Black());
}

// A result letter inside a game can send its moves to a book whose line
// still holds an earlier game: that line is ended first, so no line ever
// joins two games nor grows past the recorded plies.
TEST_F(CreateBookTest, ALineNeverJoinsTwoGames) {
  // Thirteen move numbers make 26 plies; long_line is the first 100 characters, which is 25 plies,
  // the most a line keeps.
  std::string long_game;
  for (int n = 1; n <= 13; ++n) long_game += std::to_string(n) + (n % 2 == 1 ? ". Nf3 Nf6 " : ". Ng1 Ng8 ");
  std::string long_line;
  while (long_line.size() < 100) long_line += "g1f3g8f6f3g1f6g8";
  long_line.resize(100);
  const struct {
    const char* name;
    std::string pgn, white, black;
  } cases[] = {
      {"a short drawn game, then a letter in a won game",
       Game("1/2-1/2", "1. e4 e5 1/2-1/2") + Game("1-0", "1. d4 { b } d5 2. c4 1-0"), "\ne2e4e7e5\nd2d4\n",
       "\ne2e4e7e5\nd7d5c2c4\n"},
      {"a full drawn game, then a letter in a won game",
       Game("1/2-1/2", long_game + "1/2-1/2") + Game("1-0", long_game.substr(0, 7) + "{ b } " + long_game.substr(7) + "1-0"),
       "\n" + long_line + "\ng1f3\n", "\n" + long_line + "\n" + long_line.substr(4) + "\n"},
      {"the letter before the first move", Game("0-1", "1. c4 0-1") + Game("1-0", "1. { d } e4 e5 1-0"),
       "\ne2e4e7e5\n", "\nc2c4\ne2e4e7e5\n"},
  };
  for (const auto& c : cases) {
    RemoveBooks();
    Build(c.pgn);
    EXPECT_EQ(c.white, White()) << c.name;
    EXPECT_EQ(c.black, Black()) << c.name;
  }
}

// REAL_GAMES is built with DOS line ends and again with its own. The scratch files being equal
// also shows that each build rewrites the scratch file instead of appending to it.
TEST_F(CreateBookTest, RealLookingGames) {
  const std::string spanish = "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7f1e1";
  const std::string queens_gambit = "d2d4d7d5c2c4e7e6b1c3g8f6c1g5f8e7e2e3e8g8g1f3b8d7a1c1";
  const std::string scandinavian = "e2e4d7d5e4d5c7c6d5c6g8f6c6b7b8d7";
  const std::string scholar = "e2e4e7e5f1c4b8c6d1h5";
  const std::string italian = "e2e4e7e5g1f3b8c6f1c4f8c5";
  const std::string fools = "f2f3e7e5g2g4";
  const std::string rook_pawn = "a2a4b7b5a4b5a7a6b5a6c8b7a6a7b8c6";
  EXPECT_EQ(BuildOutput(5, 4), Build(Dos(REAL_GAMES)));
  EXPECT_EQ("\n" + spanish + "\n" + scandinavian + "\n" + scholar + "\n" + italian + "\n" + rook_pawn + "\n", White());
  EXPECT_EQ("\n" + queens_gambit + "\n" + scandinavian + "\n" + fools + "\n" + rook_pawn + "\n", Black());
  const std::string dos_scratch = ReadWholeFile(BOOK_SCRATCH_FILE);
  Build(REAL_GAMES);
  EXPECT_EQ(dos_scratch, ReadWholeFile(BOOK_SCRATCH_FILE)) << "line ends changed the scratch file";
}

TEST_F(CreateBookTest, MissingPgnCreatesNothing) {
  // A missing PGN returns zero counts and creates neither the scratch file nor the books.
  EXPECT_EQ("Creating BOOK!\nCan't find PGN: missing.pgn\n", Run("missing.pgn"));
  EXPECT_EQ(0, added.white);
  EXPECT_EQ(0, added.black);
  EXPECT_FALSE(FileExists(BOOK_SCRATCH_FILE));
  EXPECT_FALSE(FileExists(WHITE_BOOK_FILE));
  EXPECT_FALSE(FileExists(BLACK_BOOK_FILE));
}

TEST_F(CreateBookTest, UnwritableScratchFileLeavesTheBooksAlone) {
  // A directory under the scratch file's name keeps it from being opened for writing, so the build
  // stops before it touches either book.
  ASSERT_EQ(0, mkdir(BOOK_SCRATCH_FILE, 0700));
  EXPECT_EQ("Creating BOOK!\nCan't write TMP: vellora.tmp\n", Build(Game("1-0", "1. e4 1-0")));
  EXPECT_FALSE(FileExists(WHITE_BOOK_FILE));
  EXPECT_FALSE(FileExists(BLACK_BOOK_FILE));
}

// The other book still gets its lines, and the count shows which one lost
// its text.
TEST_F(CreateBookTest, UnopenableBookLosesItsTextOnly) {
  // A directory under one book's name keeps that book from opening, while the drawn game still
  // reaches the other book.
  const struct {
    const char* book;
    const char* other;
    const char* output;
  } cases[] = {
      {WHITE_BOOK_FILE, BLACK_BOOK_FILE,
       "Creating BOOK!\nCan't write book: vwhite\nDone\nBook lines added: vwhite 0, vblack 1\n"},
      {BLACK_BOOK_FILE, WHITE_BOOK_FILE,
       "Creating BOOK!\nCan't write book: vblack\nDone\nBook lines added: vwhite 1, vblack 0\n"},
  };
  for (const auto& c : cases) {
    RemoveBooks();
    ASSERT_EQ(0, mkdir(c.book, 0700));
    EXPECT_EQ(c.output, Build(Game("1/2-1/2", "1. e4 e5 1/2-1/2"))) << c.book;
    EXPECT_EQ("\ne2e4e7e5\n", ReadWholeFile(c.other)) << c.book;
  }
}

TEST_F(CreateBookTest, HugeTagsWordsAndLines) {
  // 200000-character tag values, a bare tag, a move word, a comment and a numbered word. The first
  // Result tag's value only ends in "1-0", yet the game still reaches White's book alone.
  const std::string huge(200000, 'y');
  const std::string text = "[Annotator \"" + huge + "\"]\n[" + huge + "]\n[Result \"" + huge + "1-0\"]\n" +
                           "[Result \"1-0\"]\n\n1. e4 " + huge + " e5 {" + huge + "} 2. Nf3 " + huge + ". Nc6\n";
  EXPECT_EQ(BuildOutput(1, 0), Build(text));
  EXPECT_EQ("\ne2e4e7e5g1f3b8c6\n", White());
  EXPECT_EQ("\n", Black());
}

TEST_F(CreateBookTest, BrokenFilesEndCleanly) {
  // Only requires that each build ends with the counts matching the books' non-empty lines. For
  // the last text, std::string built from a char pointer stops at the embedded NUL, so " e5" is
  // never written.
  const char* broken[] = {
      "",
      "[Result \"1-0\"",
      "[Result \"1-0\"]\n1. e4 e5 2.",
      "]]]]\"\"\"[[[[",
      "1. 1. 1. 1. O-O-O O-O O-O",
      "\r\r\r\n\n\x01\x02\xff 1. e4\x00 e5",
  };
  for (const char* text : broken) {
    RemoveBooks();
    const std::string out = Build(text);
    EXPECT_EQ(BuildOutput(LinesWithMoves(White()), LinesWithMoves(Black())), out) << text;
  }
}

TEST_F(CreateBookTest, IllegalCastlingStopsTheGameWithoutTouchingTheBoard) {
  // The first game stops at once at its illegal castling and leaves an empty line. The second
  // records e2e4e7e5 and stops at O-O-O, which shows the failed castling left no mark on the board
  // that followed.
  Build(Game("1-0", "1. O-O e5 2. e4") + Game("1-0", "1. e4 e5 2. O-O-O Nc6"));
  EXPECT_EQ("\n\ne2e4e7e5\n", White());
}

// Each game starts from a fresh start position, which empties the game's
// positions; the command that runs the builder inside a game gives them back.
TEST_F(CreateBookTest, ResetsTheGameHistory) {
  // A position is put into game_history first, so its top of -1 afterwards shows the build emptied
  // it.
  Table t;
  t.SetStartPosition();
  AddGameHistory(0, t);
  Build(Game("1-0", "1. e4 1-0"));
  EXPECT_EQ(-1, game_history.top);
}

}  // namespace
