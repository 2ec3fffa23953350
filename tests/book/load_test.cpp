/*
 * Tests LoadBook, which reads the white and black book files into white_book and black_book and
 * sets white_book_lines and black_book_lines. Loading prints one message per file and returns 1
 * only when both files exist; otherwise both counts stay 0 and BookMove proposes nothing. Only
 * lines ended by a line feed are kept, at most BOOK_LINES of them, each cut to BOOK_LINE_KEPT
 * characters, with a carriage return before the line feed dropped.
 */
#include <string>
#include <vector>

#include "book_fixture.h"

namespace {

using LoadBookTest = BookDirTest;

struct PresenceCase {
  bool white;
  bool black;
  const char* printed;
  int32_t result;
};

// When both files exist, the counts match the lines written: 1 for White and 2 for Black. Any
// missing file leaves both counts at 0.
TEST_F(LoadBookTest, MessagesAndResultFollowWhichFilesExist) {
  const PresenceCase cases[] = {
      {true, true, "Loading white book...\nLoading black book...\n", 1},
      {true, false, "No book for black side found!\n", 0},
      {false, true, "No book for white side found!\n", 0},
      {false, false, "No book for white side found!\nNo book for black side found!\n", 0},
  };
  for (const PresenceCase& c : cases) {
    std::filesystem::remove(WHITE_BOOK_FILE);
    std::filesystem::remove(BLACK_BOOK_FILE);
    if (c.white) WriteFile(WHITE_BOOK_FILE, "e2e4e7e5\n");
    if (c.black) WriteFile(BLACK_BOOK_FILE, "d2d4d7d5\nc2c4\n");
    const int fds = OpenDescriptors();
    testing::internal::CaptureStdout();
    const int32_t result = LoadBook();
    EXPECT_EQ(c.printed, testing::internal::GetCapturedStdout());
    EXPECT_EQ(c.result, result);
    EXPECT_EQ(fds, OpenDescriptors()) << "a book file was left open";
    EXPECT_EQ(c.result == 1 ? 1 : 0, white_book_lines);
    EXPECT_EQ(c.result == 1 ? 2 : 0, black_book_lines);
    // Only a full load starts the game in book.
  }
}

TEST_F(LoadBookTest, OneBookMissingMeansNoBookForEitherSide) {
  // White's line starts with e2e4 and would match the start position, yet BookMove returns the
  // zero move because Black's book is missing.
  WriteFile(WHITE_BOOK_FILE, "e2e4e7e5\n");
  testing::internal::CaptureStdout();
  LoadBook();
  Table t;
  t.SetStartPosition();
  side_ = 0;
  const Move m = BookMove(t, Record(), side_);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ((Move{0, 0, 0}), m);
}

TEST_F(LoadBookTest, KeepsTheFirstLinesOnly) {
  std::string text;
  // Writes BOOK_LINES plus 100 distinct lines. The last stored row must be the one numbered
  // BOOK_LINES - 1, and the rest are dropped.
  for (int i = 0; i < BOOK_LINES + 100; ++i) text += "e2e4" + std::to_string(i) + "\n";
  Load(text, text);
  EXPECT_EQ(BOOK_LINES, white_book_lines);
  EXPECT_EQ(BOOK_LINES, black_book_lines);
  EXPECT_STREQ(("e2e4" + std::to_string(BOOK_LINES - 1)).c_str(), white_book[BOOK_LINES - 1]);
}

TEST_F(LoadBookTest, EmptyLinesCountTowardTheLimit) {
  // The BOOK_LINES empty lines use up every row, so the "e2e4" line after them is never stored: no
  // move comes back and nothing is printed.
  std::string text(BOOK_LINES, '\n');
  text += "e2e4\n";
  Load(text, "");
  EXPECT_EQ(BOOK_LINES, white_book_lines);
  Table t;
  t.SetStartPosition();
  testing::internal::CaptureStdout();
  const Move m = BookMove(t, Record(), side_);
  EXPECT_EQ("", testing::internal::GetCapturedStdout());
  EXPECT_EQ(0, m.posFrom);
}

struct LineCase {
  const char* name;
  std::string file;
  int32_t lines;
  std::vector<std::string> stored;
};

TEST_F(LoadBookTest, LineEndsAndLengths) {
  // long_line is 103 characters: 88 'a' followed by "bcdefghijklmnop".
  const std::string long_line = std::string(88, 'a') + "bcdefghijklmnop";
  const LineCase cases[] = {
      {"plain", "e2e4\nd2d4d7d5\n", 2, {"e2e4", "d2d4d7d5"}},
      {"last line without line feed", "e2e4\nd2d4", 1, {"e2e4"}},
      {"single unterminated line", "e2e4e7e5", 0, {}},
      {"carriage return before line feed", "e2e4\r\nd2d4\r\n", 2, {"e2e4", "d2d4"}},
      {"lone carriage return is a character", "e2\re4\n", 1, {"e2\re4"}},
      {"empty lines", "\n\ne2e4\n", 3, {"", "", "e2e4"}},
      {"long line keeps its first characters", long_line + "\ne2e4\n", 2, {long_line.substr(0, BOOK_LINE_KEPT), "e2e4"}},
      {"line of exactly the kept length", long_line.substr(0, BOOK_LINE_KEPT) + "\n", 1,
       {long_line.substr(0, BOOK_LINE_KEPT)}},
  };
  for (const LineCase& c : cases) {
    // Dirty the rows first: a shorter line must not show what a longer one left.
    const std::string dirt = std::string(BOOK_LINE_KEPT + 20, 'z') + "\n";
    // Each dirt line is longer than BOOK_LINE_KEPT, so all three rows start full before the case's
    // text is loaded.
    Load(dirt + dirt + dirt, dirt + dirt + dirt);
    Load(c.file, c.file);
    EXPECT_EQ(c.lines, white_book_lines) << c.name;
    EXPECT_EQ(c.lines, black_book_lines) << c.name;
    for (size_t i = 0; i < c.stored.size(); ++i) {
      EXPECT_EQ(c.stored[i], white_book[i]) << c.name << " line " << i;
      EXPECT_EQ(c.stored[i], black_book[i]) << c.name << " line " << i;
    }
  }
}

}  // namespace
