#include "game/edit_mode.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/platform_input.h"
#include "board/game_history.h"
#include "board/squares.h"
#include "game/game_record.h"
#include "support/engine_state.h"
#include "support/input.h"
#include "support/position_support.h"

namespace {

// Array, bitboards and men count describe the same men.
void ExpectConsistent(const Table& t) {
  struct {
    int32_t code;
    u64 board;
  } kinds[] = {{W_PAWN, t.WPawns},   {W_KNIGHT, t.WKnight}, {W_BISHOP, t.WBishop}, {W_ROOK, t.WRook},
               {W_QUEEN, t.WQuins},  {B_PAWN, t.BPawns},    {B_KNIGHT, t.BKnight}, {B_BISHOP, t.BBishop},
               {B_ROOK, t.BRook},    {B_QUEEN, t.BQuins}};
  int men = 0;
  for (int s = 0; s < MAILBOX_CELLS; ++s) {
    if (!IsBoardSquare(s)) {
      EXPECT_EQ(t.Array[s], 0) << "border " << s;
      continue;
    }
    if (t.Array[s] != EMPTY) ++men;
  }
  EXPECT_EQ(t.Kol_figur, men);
  for (const auto& k : kinds) {
    u64 expected = 0;
    for (int s = 0; s < MAILBOX_CELLS; ++s)
      if (IsBoardSquare(s) && t.Array[s] == k.code) expected |= square_mask[s];
    EXPECT_EQ(k.board, expected) << "code " << std::hex << k.code;
  }
}

class EditModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitTablesForTests();
    t_.SetStartPosition();
  }
  void Words(const std::vector<std::string>& words) {
    for (const std::string& w : words) HandleEditWord(t_, w.c_str(), state_);
  }
  Table t_;
  EditState state_;
};

TEST_F(EditModeTest, ClearKingsQueenAndColour) {
  t_.side = 1;
  Words({"#", "Ke1", "Qd1", "c", "Ke8"});
  EXPECT_EQ(t_.Array[SQ_E1], W_KING);
  EXPECT_EQ(t_.Array[SQ_D1], W_QUEEN);
  EXPECT_EQ(t_.Array[SQ_E8], B_KING);
  EXPECT_EQ(t_.WQuins, square_mask[SQ_D1]);
  EXPECT_EQ(t_.xywK, SQ_E1);
  EXPECT_EQ(t_.xybK, SQ_E8);
  EXPECT_EQ(t_.Kol_figur, 3);
  EXPECT_EQ(t_.side, 1);
  EXPECT_EQ(t_.wRokirK + t_.wRokirB + t_.bRokirK + t_.bRokirB, 4);
  ExpectConsistent(t_);
}

TEST_F(EditModeTest, LetterCaseAndColour) {
  Words({"CLEAR", "pa7", "Pb2"});
  EXPECT_EQ(t_.Array[31], B_PAWN);
  EXPECT_EQ(t_.Array[82], W_PAWN);
  Words({"c", "Pc7", "C", "Nd4", "n"});
  EXPECT_EQ(t_.Array[33], B_PAWN);
  EXPECT_EQ(t_.Array[64], B_KNIGHT);
  ExpectConsistent(t_);
}

TEST_F(EditModeTest, EndWordsInAnyCase) {
  for (const char* w : {"end", "END", ".", "End"}) EXPECT_TRUE(HandleEditWord(t_, w, state_)) << w;
  for (const char* w : {"ends", "..", "Ke1"}) EXPECT_FALSE(HandleEditWord(t_, w, state_)) << w;
}

TEST_F(EditModeTest, OccupiedSquaresAndEmptying) {
  Words({"Qe2"});  // over a white pawn
  EXPECT_EQ(t_.Array[85], W_QUEEN);
  EXPECT_EQ(t_.Kol_figur, 32);
  ExpectConsistent(t_);
  Words({"0e2", "0e4", "0d7", "rd8"});  // d8 held the black queen
  EXPECT_EQ(t_.Array[85], EMPTY);
  EXPECT_EQ(t_.Array[SQ_D8], B_ROOK);
  EXPECT_EQ(t_.BQuins, 0u);
  EXPECT_EQ(t_.Kol_figur, 30);
  ExpectConsistent(t_);
}

TEST_F(EditModeTest, OneKingPerColour) {
  Words({"Kd4", "kd5", "Kh1"});
  EXPECT_EQ(t_.Array[SQ_E1], EMPTY);
  EXPECT_EQ(t_.Array[64], EMPTY);  // d4: the white king moved on
  EXPECT_EQ(t_.Array[SQ_E8], EMPTY);
  EXPECT_EQ(t_.Array[54], B_KING);
  EXPECT_EQ(t_.Array[SQ_H1], W_KING);
  EXPECT_EQ(t_.xywK, SQ_H1);
  EXPECT_EQ(t_.xybK, 54);
  EXPECT_EQ(t_.WRook, square_mask[SQ_A1]);  // the h1 rook gave way
  ExpectConsistent(t_);
}

TEST_F(EditModeTest, WordsNamingNoSquareChangeNothing) {
  const Table before = t_;
  Words({"Qz9", "Qa9", "Qi1", "Q", "Qa", "Xe4", "Ke", "0", "1e4", "Q  ", "KE1", "#x"});
  EXPECT_EQ(std::memcmp(&before, &t_, sizeof t_), 0);
}

TEST_F(EditModeTest, ManyPlacementsKeepTheBoardConsistent) {
  Words({"#"});
  for (int i = 0; i < 1500; ++i) {
    const char word[4] = {"QqNnRrBbPpKk0"[i % 13], static_cast<char>('a' + i % 8), static_cast<char>('1' + (i / 8) % 8),
                          0};
    HandleEditWord(t_, word, state_);
  }
  EXPECT_LE(t_.Kol_figur, 64);
  ExpectConsistent(t_);
}

class EditModeInputTest : public EditModeTest {
 protected:
  void Feed(const std::string& text) {
    if (read_end_ >= 0) close(read_end_);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_EQ(write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fds[1]);
    read_end_ = fds[0];
    platform::ResetInput(read_end_);
  }
  void TearDown() override {
    UseQuietInput();
    if (read_end_ >= 0) close(read_end_);
    ResetEngineGlobals();
  }
  int read_end_ = -1;
};

TEST_F(EditModeInputTest, RunsUntilEndAndResetsCounters) {
  fifty_count = 40;
  game_ply = 17;
  Feed("# Ke1 c Ke8 . Qd1");
  EXPECT_TRUE(RunEditMode(t_));
  EXPECT_EQ(fifty_count, 0);
  EXPECT_EQ(game_ply, 1);
  EXPECT_EQ(t_.Kol_figur, 2);
  EXPECT_EQ(t_.Array[SQ_E8], B_KING);
  char rest[8];
  ASSERT_TRUE(platform::ReadWord(rest, sizeof rest));
  EXPECT_STREQ(rest, "Qd1");
}

// Lost-flags after the set-up, 1 for a wing whose king or rook is not on its
// home square.
TEST_F(EditModeInputTest, SetUpCastlesWhereKingAndRookStandAtHome) {
  struct Case {
    const char* words;
    int32_t w_long, w_short, b_long, b_short;
  } cases[] = {
      {"# Ke1 Ra1 Rh1 c Ke8 Ra8 Rh8 .", 0, 0, 0, 0},
      {"# Ke1 Ra1 c Ke8 Rh8 .", 0, 1, 1, 0},
      {"# Ke1 Rb1 Rh1 c Ke8 Rg8 Ra8 .", 1, 0, 0, 1},
      {"# Kd1 Ra1 Rh1 c Kf8 Ra8 Rh8 .", 1, 1, 1, 1},
      // Rooks of the other colour on the corners.
      {"# Ke1 Ra8 Rh8 c Ke8 Ra1 Rh1 .", 1, 1, 1, 1},
      // A king of the other colour on the home square.
      {"# Ke8 Ra1 Rh1 c Ke1 Ra8 Rh8 .", 1, 1, 1, 1},
      // The start position, edited without clearing.
      {".", 0, 0, 0, 0},
      {"0h1 .", 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    t_.SetStartPosition();
    Feed(c.words);
    ASSERT_TRUE(RunEditMode(t_)) << c.words;
    EXPECT_EQ(t_.wRokirB, c.w_long) << c.words;
    EXPECT_EQ(t_.wRokirK, c.w_short) << c.words;
    EXPECT_EQ(t_.bRokirB, c.b_long) << c.words;
    EXPECT_EQ(t_.bRokirK, c.b_short) << c.words;
    ExpectConsistent(t_);
  }
}

// No earlier position counts for a repetition of the set-up one, and no
// double step leads to it; it enters the record with its first move. The
// game had twice reached the very board that is set up, so counting from
// before the set-up would claim at its first return.
TEST_F(EditModeInputTest, SetUpPositionLeavesNoEarlierPosition) {
  AddGameHistory(0, t_);
  AddGameHistory(0, t_);
  t_.ep_possible = 1;
  t_.ep_square = 65;
  Feed(".");
  ASSERT_TRUE(RunEditMode(t_));
  EXPECT_EQ(t_.ep_possible, 0);
  EXPECT_EQ(game_history.top, -1);
  // The first move enters it once, for the search's test and the claim.
  EnterFirstPosition(t_);
  EnterFirstPosition(t_);
  EXPECT_FALSE(IsRepetition(0, t_.Array));
  // Its returns count from there: the second occurrence is no claim, the third is.
  EXPECT_FALSE(RecordPosition(t_, 0));
  EXPECT_TRUE(IsRepetition(0, t_.Array));
  EXPECT_TRUE(RecordPosition(t_, 0));
}

TEST_F(EditModeInputTest, EndOfInputEndsEditMode) {
  Feed("# Ke1");
  EXPECT_FALSE(RunEditMode(t_));
  EXPECT_EQ(t_.Array[SQ_E1], W_KING);
}

}  // namespace
