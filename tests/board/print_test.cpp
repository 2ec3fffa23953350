/*
 * Tests the printed text of moves, move lists and the position dump. The fixture fills the tables
 * and resets the engine globals before it starts capturing stdout, so only the test body's output
 * is caught. Each test reads that output once through Output, which ends the capture, and TearDown
 * restores the globals.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "board/print.h"
#include "support/engine_state.h"
#include "support/position_support.h"

namespace {

class PrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitTablesForTests();
    ResetEngineGlobalsWithoutLog();
    testing::internal::CaptureStdout();
  }
  void TearDown() override { ResetEngineGlobals(); }
  std::string Output() { return testing::internal::GetCapturedStdout(); }
};

// The promotion letter only for a pawn's step onto its own last rank; no
// blank after the text.
TEST_F(PrintTest, MoveText) {
  // Squares run rank by rank in steps of ten (e8 = 25, e1 = 95). A from-square of 0 writes four
  // blanks. e7e8 gets "q" with W_QUEEN and nothing with B_QUEEN. e1g1 gets no letter although info
  // holds a queen.
  const struct {
    int32_t from, to, info;
    const char* text;
  } cases[] = {{0, 0, 0, "    "},         {35, 25, W_QUEEN, "e7e8q"}, {85, 95, B_KNIGHT, "e2e1n"},
               {35, 25, B_QUEEN, "e7e8"}, {95, 97, W_QUEEN, "e1g1"},  {85, 65, 0, "e2e4"}};
  for (const auto& c : cases) {
    char text[MOVE_TEXT_SIZE];
    // The return value must be the written length.
    EXPECT_EQ(MoveName(c.from, c.to, c.info, text), static_cast<int>(std::strlen(c.text)));
    EXPECT_STREQ(text, c.text);
  }
  // For these cases MoveName writes nothing to stdout.
  EXPECT_EQ(Output(), "");
}

TEST_F(PrintTest, MoveListRows) {
  MoveList list;
  list.count = 0;
  PrintMoveList(list);
  list.count = 2;
  // Moves are read from index 1 up to count.
  list.moves[1] = Move{85, 65, 0};
  list.moves[2] = Move{84, 64, 0};
  PrintMoveList(list);
  for (int i = 1; i <= 8; ++i) list.moves[i] = Move{85, 65, 0};
  list.count = 7;
  PrintMoveList(list);
  list.count = 8;
  PrintMoveList(list);
  std::string seven = "1. e2e4";
  for (int i = 2; i <= 7; ++i) seven += "  " + std::to_string(i) + ". e2e4";
  // Entries are joined by two blanks, seven to a row. A full row ends with its own line break, so
  // seven moves leave an empty line before the total, and zero moves print only a line break.
  EXPECT_EQ(Output(), "\nAll 0 moves\n"
                      "1. e2e4  2. d2d4\nAll 2 moves\n" +
                          seven + "\n\nAll 7 moves\n" + seven + "\n8. e2e4\nAll 8 moves\n");
}

TEST_F(PrintTest, PositionDump) {
  Table t;
  t.SetStartPosition();
  t.PrintPosition();
  // Ranks print from the eighth down, then one 64-character bit string per piece set, then named
  // scalar fields.
  const std::string expected =
      "\n"
      "r n b q k b n r\n"
      "p p p p p p p p\n"
      ". . . . . . . .\n"
      ". . . . . . . .\n"
      ". . . . . . . .\n"
      ". . . . . . . .\n"
      "P P P P P P P P\n"
      "R N B Q K B N R\n"
      "WPawns: 0000000000000000000000000000000000000000000000001111111100000000\n"
      "WKnight: 0000000000000000000000000000000000000000000000000000000001000010\n"
      "WBishop: 0000000000000000000000000000000000000000000000000000000000100100\n"
      "WRook: 0000000000000000000000000000000000000000000000000000000010000001\n"
      "WQuins: 0000000000000000000000000000000000000000000000000000000000010000\n"
      "BPawns: 0000000011111111000000000000000000000000000000000000000000000000\n"
      "BKnight: 0100001000000000000000000000000000000000000000000000000000000000\n"
      "BBishop: 0010010000000000000000000000000000000000000000000000000000000000\n"
      "BRook: 1000000100000000000000000000000000000000000000000000000000000000\n"
      "BQuins: 0001000000000000000000000000000000000000000000000000000000000000\n"
      "wRokirB= 0\nwRokirK= 0\nbRokirB= 0\nbRokirK= 0\nxywK= 95\nxybK= 25\nKol_figur  is  32\n";
  EXPECT_EQ(Output(), expected);
}

}  // namespace
