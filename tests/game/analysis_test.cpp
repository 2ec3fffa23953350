#include "game/analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "board/game_history.h"
#include "board/movegen.h"
#include "board/squares.h"
#include "game/engine_move.h"
#include "game/game_record.h"
#include "game/globals.h"
#include "game/settings.h"
#include "search/state.h"
#include "support/engine_state.h"
#include "support/lines.h"
#include "support/position_support.h"
#include "support/single_move_positions.h"

namespace {

// Everything of the game that an analysis must leave as it found it.
struct Record {
  std::string moves;
  int32_t ply, fifty, white_moves, black_moves, out_of_book, time_left, top;
  std::vector<int32_t> sides;
  std::vector<u32> rights;
  std::vector<std::vector<int32_t>> boards;
};

Record Now() {
  Record r{game_moves, game_ply, fifty_count, side_moves[0], side_moves[1], out_of_book, time_left, game_history.top,
           {}, {}, {}};
  for (int i = 0; i <= game_history.top; ++i) {
    r.sides.push_back(game_history.sides[i]);
    r.rights.push_back(game_history.rights[i]);
    r.boards.emplace_back(game_history.boards[i], game_history.boards[i] + MAILBOX_CELLS);
  }
  return r;
}

void ExpectSameRecord(const Record& before, const Record& after, const char* what) {
  EXPECT_EQ(after.moves, before.moves) << what;
  EXPECT_EQ(after.ply, before.ply) << what;
  EXPECT_EQ(after.fifty, before.fifty) << what;
  EXPECT_EQ(after.white_moves, before.white_moves) << what;
  EXPECT_EQ(after.black_moves, before.black_moves) << what;
  EXPECT_EQ(after.out_of_book, before.out_of_book) << what;
  EXPECT_EQ(after.time_left, before.time_left) << what;
  EXPECT_EQ(after.top, before.top) << what;
  EXPECT_EQ(after.sides, before.sides) << what;
  EXPECT_EQ(after.rights, before.rights) << what;
  EXPECT_EQ(after.boards, before.boards) << what;
}

// Plays the moves on t, each position recorded as the game records it.
void PlayRecorded(Table& t, const char* moves) {
  std::istringstream in(moves);
  for (std::string m; in >> m;) {
    t.DoMove(SquareFromName(m.substr(0, 2).c_str()), SquareFromName(m.substr(2, 2).c_str()), 0);
    t.side ^= 1;
    AddGameHistory(t.side, t);
    std::strcat(game_moves, m.c_str());
    ++game_ply;
    ++side_moves[t.side ^ 1];
  }
}

// ONLY_QUIET_MOVE after its move.
constexpr const char* AFTER_QUIET_MOVE = "k5r1/8/8/8/8/8/7K/8 b - -";
// White is mated in one whatever it plays: a game's move resigns here.
constexpr const char* MATED_IN_ONE = "8/8/8/8/8/5k2/P4q2/7K w - -";
// Some move that no case's position allows, as the hint from before.
const Move EARLIER_HINT{SQ_E1, SQ_E8, 0};

class Analysis : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitEngineForTests(); }
  void SetUp() override {
    ResetEngineGlobalsWithoutLog();
    max_depth = 2;
    time_left = 1234;
  }
  void TearDown() override { ResetEngineGlobals(); }

  std::string Analyse(const Table& t) {
    testing::internal::CaptureStdout();
    RunAnalysis(t);
    return testing::internal::GetCapturedStdout();
  }
};

struct Case {
  const char* what;
  const char* fen;
  void (*record)(Table& t);  // the game so far, its counts, the settings
  const char* output;        // nullptr: thinking lines, then a move line
};

const Case CASES[] = {
    {"a game in progress, in the book", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
     [](Table& t) {
       AddGameHistory(t.side, t);
       PlayRecorded(t, "e2e4 e7e5 g1f3 b8c6");
       fifty_count = 2;
       out_of_book = 0;
     },
     nullptr},
    {"out of the book, the fifty-move count high", "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq -",
     [](Table& t) {
       AddGameHistory(t.side, t);
       std::strcpy(game_moves, "e2e4e7e5g1f3b8c6");
       game_ply = 9;
       fifty_count = 57;
       side_moves[0] = 41;
       side_moves[1] = 40;
       out_of_book = 1;
     },
     nullptr},
    // Each of these moves would claim on the game's table.
    {"the move would repeat a position a third time", ONLY_QUIET_MOVE,
     [](Table& t) {
       Table after;
       ASSERT_TRUE(SetFen(after, AFTER_QUIET_MOVE));
       AddGameHistory(1, after);
       AddGameHistory(0, t);
       AddGameHistory(1, after);
       fifty_count = 10;
     },
     "move h1h2\n"},
    {"the move would reach the fifty-move limit", ONLY_QUIET_MOVE, [](Table&) { fifty_count = 99; }, "move h1h2\n"},
    {"the move would leave bare kings", ONLY_CAPTURE, [](Table& t) { AddGameHistory(t.side, t); }, "move h1g2\n"},
    // The analysis's entry would push the oldest one out.
    {"a full history", ONLY_QUIET_MOVE,
     [](Table& t) {
       Table other;
       ASSERT_TRUE(SetFen(other, AFTER_QUIET_MOVE));
       AddGameHistory(0, t);
       while (game_history.top + 1 < GAME_HISTORY_SIZE) AddGameHistory(1, other);
       side_moves[0] = 250;
       side_moves[1] = 249;
     },
     "move h1h2\n"},
    {"a lost position, resigning allowed", MATED_IN_ONE,
     [](Table& t) {
       AddGameHistory(t.side, t);
       resign_on = 1;
     },
     nullptr},
};

// The first move of the last thinking line, or "" without one.
std::string LastLineMove(const std::vector<std::string>& lines) {
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    std::istringstream in(*it);
    std::string depth, score, time, nodes, move;
    if (in >> depth >> score >> time >> nodes >> move && std::isdigit(static_cast<unsigned char>(depth[0])))
      return move;
  }
  return "";
}

// The analysis's move is made on a copy and is no move of the game: the
// whole record stays, nothing is claimed, and the analysis never resigns.
// It leaves the side to move as it was, so the hint is its own best move,
// or the hint from before when it printed no line.
TEST_F(Analysis, LeavesTheWholeRecordClaimsNothingAndHintsItsBestMove) {
  for (const Case& c : CASES) {
    SetUp();
    Table game;
    ASSERT_TRUE(SetFen(game, c.fen)) << c.what;
    ASSERT_NO_FATAL_FAILURE(c.record(game)) << c.what;
    hint_move = EARLIER_HINT;
    have_hint = 1;
    const Record before = Now();
    const std::string out = Analyse(game);
    const std::vector<std::string> lines = Lines(out);
    if (c.output != nullptr) {
      EXPECT_EQ(out, c.output) << c.what;
      EXPECT_EQ(hint_move, EARLIER_HINT) << c.what;
    } else {
      ASSERT_GE(lines.size(), 2u) << c.what << ": " << out;
      EXPECT_EQ(lines.back().rfind("move ", 0), 0u) << c.what << ": " << out;
      EXPECT_EQ(out.find("1/2-1/2"), std::string::npos) << c.what << ": " << out;
      EXPECT_EQ(MoveText(hint_move), LastLineMove(lines)) << c.what << ": " << out;
      EXPECT_TRUE(IsLegalMove(game, hint_move)) << c.what << ": " << MoveText(hint_move);
    }
    EXPECT_EQ(have_hint, 1) << c.what;
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "resign"), lines.end()) << c.what << ": " << out;
    ExpectSameRecord(before, Now(), c.what);
  }
}

// Without a hint before, an analysis that prints no line leaves none.
TEST_F(Analysis, WithoutALineGivesNoHint) {
  Table game;
  ASSERT_TRUE(SetFen(game, ONLY_QUIET_MOVE));
  Analyse(game);
  EXPECT_EQ(have_hint, 0);
}

// The lost position of the table, played as the game's move with the same
// settings: there the engine resigns.
TEST_F(Analysis, TheLostPositionResignsAsAGameMove) {
  Table game;
  ASSERT_TRUE(SetFen(game, MATED_IN_ONE));
  AddGameHistory(game.side, game);
  resign_on = 1;
  testing::internal::CaptureStdout();
  EngineMove(game, MoveUse::GAME);
  const std::vector<std::string> lines = Lines(testing::internal::GetCapturedStdout());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "resign");
}

}  // namespace
