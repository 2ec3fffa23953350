/*
 * Tests PlayInterfaceMove, which matches a move word from an interface against the legal moves,
 * plays it on the table and records it in the game globals: the move string, the ply, the
 * fifty-move count and the position history. Outside force mode it also prints draw claims and may
 * let the engine answer. The fixture resets the globals, Set loads a position and stores it as the
 * first history entry, and Play regenerates the legal moves before each word. Table-driven tests
 * call SetUp again for every case because those globals carry over between iterations.
 */
#include "game/interface_moves.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "board/game_history.h"
#include "board/movegen.h"
#include "board/squares.h"
#include "eval/eval.h"
#include "game/game_record.h"
#include "game/globals.h"
#include "search/state.h"
#include "support/engine_state.h"
#include "support/position_support.h"

namespace {

const char* START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";

class InterfaceMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitEngineForTests();
    ResetEngineGlobalsWithoutLog();
    // Any engine answer is immediate and from no book.
    max_depth = 0;
    out_of_book = 1;
    force_mode = 1;
  }
  void TearDown() override { ResetEngineGlobals(); }
  void Set(const std::string& fen) {
    ASSERT_TRUE(SetFen(t_, fen));
    // After this one entry game_history.top stays 0, so top indexes the last stored position
    // rather than counting them.
    AddGameHistory(t_.side, t_);
  }
  bool Play(const char* word) {
    // The list is rebuilt on every call because t_ changes after each played move, and a stale
    // list would match moves of the previous position.
    LegalMovesInto(t_, legal_);
    return PlayInterfaceMove(t_, word, legal_);
  }
  // Plays with claims and the engine's answer; returns what was printed.
  std::string PlayNormally(const char* word, bool* played = nullptr) {
    // Force mode stays off for the rest of the test until SetUp sets it back to 1.
    force_mode = 0;
    testing::internal::CaptureStdout();
    const bool ok = Play(word);
    if (played) *played = ok;
    return testing::internal::GetCapturedStdout();
  }
  Table t_;
  MoveList legal_;
};

TEST_F(InterfaceMoveTest, PromotionLetterChoosesThePiece) {
  struct {
    const char* fen;
    const char* word;
    int32_t square;
    int32_t code;
  } cases[] = {
      {"8/4P3/8/8/8/8/k7/4K3 w - -", "e7e8q", SQ_E8, W_QUEEN},
      {"8/4P3/8/8/8/8/k7/4K3 w - -", "e7e8N", SQ_E8, W_KNIGHT},
      {"8/4P3/8/8/8/8/k7/4K3 w - -", "e7e8R", SQ_E8, W_ROOK},
      {"3r4/4P3/8/8/8/8/k7/4K3 w - -", "e7d8b", SQ_D8, W_BISHOP},
      {"4k3/8/8/8/8/8/p7/4K3 b - -", "a2a1r", SQ_A1, B_ROOK},
      {"4k3/8/8/8/8/8/p7/4K3 b - -", "a2a1Q", SQ_A1, B_QUEEN},
  };
  for (const auto& c : cases) {
    // TearDown does not run between cases, so game_moves, game_ply and the history are reset here
    // by hand.
    SetUp();
    Set(c.fen);
    const int32_t mover = t_.side;
    ASSERT_TRUE(Play(c.word)) << c.word;
    EXPECT_EQ(t_.Array[c.square], c.code) << c.word;
    // Only the four square letters are recorded, so "e7e8q" is kept as "e7e8".
    EXPECT_EQ(std::string(game_moves), std::string(c.word, 4)) << c.word;
    EXPECT_EQ(fifty_count, 0) << c.word;
    EXPECT_EQ(t_.side, mover ^ 1) << c.word;
    EXPECT_EQ(game_ply, 1) << c.word;
  }
}

TEST_F(InterfaceMoveTest, WordsThatAreNoMoveChangeNothing) {
  struct {
    const char* fen;
    const char* word;
  } cases[] = {
      {"8/4P3/8/8/8/8/k7/4K3 w - -", "e7e8"},   // a promotion needs its piece
      {"8/4P3/8/8/8/8/k7/4K3 w - -", "e7e8k"},
      {"8/4P3/8/8/8/8/k7/4K3 w - -", "e7e8x"},
      {START, "E2E4"},
      {START, "e2e5"},
      {START, "e7e5"},  // the other side's move
      {START, "z9z9"},
      {START, "e2"},
      {START, "e2e4qq"},
  };
  for (const auto& c : cases) {
    SetUp();
    Set(c.fen);
    const Table before = t_;
    EXPECT_FALSE(Play(c.word)) << c.word;
    // The whole Table, including any padding, is compared bytewise against an exact copy, so any
    // write at all to the table fails the case.
    EXPECT_EQ(std::memcmp(&before, &t_, sizeof t_), 0) << c.word;
    EXPECT_STREQ(game_moves, "") << c.word;
    EXPECT_EQ(game_ply, 0) << c.word;
    EXPECT_EQ(game_history.top, 0) << c.word;
  }
}

// An empty record (a position just set up) takes the position a move is
// played from, with the side that played it, before the position after it.
TEST_F(InterfaceMoveTest, EmptyRecordTakesThePositionMovedFrom) {
  struct Case {
    const char* fen;
    const char* word;
    int32_t mover;
  } cases[] = {
      {"4k3/8/8/8/8/8/8/4K2R w K -", "h1h2", 0},
      {"4k3/8/8/8/8/8/8/4K2R b K -", "e8d8", 1},
  };
  for (const Case& c : cases) {
    SetUp();
    // ClearGameHistory replaces Set here so that the record starts empty, unlike the seeded record
    // every other test uses.
    ASSERT_TRUE(SetFen(t_, c.fen));
    ClearGameHistory();
    const Table before = t_;
    ASSERT_TRUE(Play(c.word)) << c.word;
    ASSERT_EQ(game_history.top, 1) << c.word;
    EXPECT_EQ(game_history.sides[0], c.mover) << c.word;
    // Entry 0 is the board before the move, for example the rook still on h1 in the first case.
    EXPECT_EQ(std::memcmp(game_history.boards[0], before.Array, sizeof before.Array), 0) << c.word;
    EXPECT_EQ(game_history.sides[1], c.mover ^ 1) << c.word;
    EXPECT_EQ(std::memcmp(game_history.boards[1], t_.Array, sizeof t_.Array), 0) << c.word;
    // Later moves add only the position after them.
    ASSERT_TRUE(Play(c.mover == 0 ? "e8d8" : "h1h2")) << c.word;
    EXPECT_EQ(game_history.top, 2) << c.word;
  }
}

TEST_F(InterfaceMoveTest, LetterOnAnOrdinaryMoveIsIgnored) {
  Set(START);
  ASSERT_TRUE(Play("e2e4q"));
  EXPECT_EQ(t_.Array[65], W_PAWN);
  EXPECT_STREQ(game_moves, "e2e4");
  EXPECT_EQ(game_history.top, 1);
  EXPECT_EQ(game_history.sides[1], 1);
}

TEST_F(InterfaceMoveTest, FiftyMoveCounter) {
  struct {
    const char* fen;
    const char* word;
    int32_t expected;  // from a counter of 10
  } cases[] = {
      {START, "g1f3", 11},
      {START, "e2e3", 0},
      {"4k3/8/8/3p4/4P3/8/8/4K3 w - -", "e4d5", 0},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6", "e5d6", 0},  // en passant
      {"4k3/8/8/8/8/8/8/4K2R w K -", "e1g1", 11},    // castling
      {"4k3/8/8/8/8/8/8/4K2R w K -", "e1f1", 11},
      // Captures by pieces reset it as captures by pawns do.
      {"4k3/8/8/3p4/8/4N3/8/4K3 w - -", "e3d5", 0},
      {"4k3/8/8/8/3n4/8/8/B3K3 w - -", "a1d4", 0},
      {"4k2r/8/8/8/8/8/8/4K2R w - -", "h1h8", 0},
      {"4k3/8/8/8/3b4/8/8/3QK3 w - -", "d1d4", 0},
      {"4k3/8/8/8/8/8/4n3/4K3 w - -", "e1e2", 0},
      {"4k3/8/8/8/8/2n5/8/3RK3 b - -", "c3d1", 0},
  };
  for (const auto& c : cases) {
    SetUp();
    Set(c.fen);
    // The count is set after Set, so a move that leaves it alone shows 11 and any move that resets
    // it shows 0.
    fifty_count = 10;
    ASSERT_TRUE(Play(c.word)) << c.word;
    EXPECT_EQ(fifty_count, c.expected) << c.word;
    EXPECT_EQ(std::string(game_moves), c.word);
  }
}

TEST_F(InterfaceMoveTest, InsufficientMaterialClaimLetsTheEngineAnswer) {
  Set("4k3/8/8/8/8/8/8/4KB2 w - -");
  const std::string out = PlayNormally("e1d1");
  // Only the first line is compared, because the engine's answer follows the claim. King and
  // bishop against a lone king is the position here.
  EXPECT_EQ(out.substr(0, out.find('\n') + 1), "1/2-1/2 {Draw by insufficient material}\n");
  EXPECT_EQ(out.find("50 moves"), std::string::npos);
  EXPECT_EQ(t_.side, 0);  // flipped for the move and again for the answer
}

TEST_F(InterfaceMoveTest, KnightEachIsNoInsufficientMaterial) {
  Set("4k3/8/8/8/8/8/8/1n2K1N1 w - -");
  // A knight on each side gives no claim, while a bishop on each side or a pawn is also not
  // insufficient, as the direct checks below show.
  EXPECT_EQ(PlayNormally("e1d1").find("1/2-1/2"), std::string::npos);
  Table t;
  ASSERT_TRUE(SetFen(t, "4k3/8/8/8/8/8/8/1b2K3 w - -"));
  EXPECT_TRUE(IsInsufficientMaterial(t));
  ASSERT_TRUE(SetFen(t, "4k3/8/8/8/8/8/8/1b2KB2 w - -"));
  EXPECT_FALSE(IsInsufficientMaterial(t));
  ASSERT_TRUE(SetFen(t, "4k3/8/8/8/8/8/4P3/4K3 w - -"));
  EXPECT_FALSE(IsInsufficientMaterial(t));
}

// Adds the position after word twice more, so that playing it repeats it a third time.
void PrepareRepetition(const Table& t, const char* word) {
  // The copy leaves t untouched. DoMove with info 0 fits only plain moves such as these rook and
  // king steps.
  Table after = t;
  const char from[3] = {word[0], word[1], 0}, to[3] = {word[2], word[3], 0};
  after.DoMove(SquareFromName(from), SquareFromName(to), 0);
  // Two stored copies plus the one added when the move is actually played make three occurrences
  // of the position.
  AddGameHistory(t.side ^ 1, after);
  AddGameHistory(t.side ^ 1, after);
}

TEST_F(InterfaceMoveTest, FiftyMoveClaimStopsTheEngineAndOutranksRepetition) {
  const char* fen = "4k3/8/8/8/8/8/r7/4K2R w - -";
  Set(fen);
  fifty_count = 99;
  // From 99, a quiet rook move brings the count to 100 (checked below). The claim is printed, and
  // the engine gives no answer.
  EXPECT_EQ(PlayNormally("h1h2"), "1/2-1/2 {Draw by the 50 moves rule}\n");
  EXPECT_EQ(t_.side, 1);  // no answer, one flip
  EXPECT_EQ(fifty_count, 100);

  SetUp();
  Set(fen);
  PrepareRepetition(t_, "h1h2");
  fifty_count = 99;
  // Both the fifty-move and the repetition claims are due here, yet only the fifty-move claim is
  // printed.
  EXPECT_EQ(PlayNormally("h1h2"), "1/2-1/2 {Draw by the 50 moves rule}\n");
}

// The claim is due at the hundredth half-move without a pawn move or
// capture, not one before; a pawn move at that point resets the count.
TEST_F(InterfaceMoveTest, FiftyMoveClaimBoundary) {
  struct Case {
    int32_t count;  // before the move
    const char* word;
    bool claimed;
  } cases[] = {
      {98, "h1h2", false},
      {99, "h1h2", true},
      {99, "b2b3", false},
  };
  for (const Case& c : cases) {
    SetUp();
    Set("4k3/8/8/8/8/8/rP6/4K2R w - -");
    fifty_count = c.count;
    const std::string out = PlayNormally(c.word);
    // From 98 the rook move reaches only 99, so there is no claim. From 99 the pawn move b2b3
    // resets the count instead of claiming.
    EXPECT_EQ(out.find("1/2-1/2 {Draw by the 50 moves rule}\n") != std::string::npos, c.claimed) << c.count << out;
    // The engine answers only when nothing was claimed.
    EXPECT_EQ(t_.side, c.claimed ? 1 : 0) << c.count << c.word;
  }
}

TEST_F(InterfaceMoveTest, RepetitionClaimStopsTheEngine) {
  Set("4k3/8/8/8/8/8/r7/4K2R w - -");
  PrepareRepetition(t_, "h1h2");
  fifty_count = 10;
  EXPECT_EQ(PlayNormally("h1h2"), "1/2-1/2 {Draw by repetition}\n");
  EXPECT_EQ(t_.side, 1);
}

TEST_F(InterfaceMoveTest, ForceModeClaimsNothing) {
  Set("4k3/8/8/8/8/8/8/4KB2 w - -");
  PrepareRepetition(t_, "e1d1");
  fifty_count = 99;
  // SetUp already leaves force mode on, and this line keeps the test's point explicit.
  force_mode = 1;
  testing::internal::CaptureStdout();
  EXPECT_TRUE(Play("e1d1"));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(t_.side, 1);
}

TEST_F(InterfaceMoveTest, MoveStringStopsAtItsLimit) {
  Set(START);
  // The filler leaves room for exactly four more letters and the terminator, so "g1f3" fills the
  // buffer to length GAME_MOVES_SIZE - 1.
  std::memset(game_moves, 'a', GAME_MOVES_SIZE - 5);
  game_moves[GAME_MOVES_SIZE - 5] = 0;
  ASSERT_TRUE(Play("g1f3"));
  EXPECT_EQ(std::strlen(game_moves), static_cast<size_t>(GAME_MOVES_SIZE - 1));
  EXPECT_EQ(std::string(game_moves + GAME_MOVES_SIZE - 5), "g1f3");
  // The full buffer takes no more letters, yet the move is still played and counted in game_ply.
  ASSERT_TRUE(Play("g8f6"));
  EXPECT_EQ(std::strlen(game_moves), static_cast<size_t>(GAME_MOVES_SIZE - 1));
  EXPECT_EQ(game_ply, 2);
}

}  // namespace
