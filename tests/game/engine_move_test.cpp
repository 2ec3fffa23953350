#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/platform_clock.h"
#include "base/platform_input.h"
#include "board/game_history.h"
#include "board/keys.h"
#include "board/movegen.h"
#include "board/table.h"
#include "book/book.h"
#include "eval/eval.h"
#include "game/game_record.h"
#include "game/globals.h"
#include "game/resignation.h"
#include "game/settings.h"
#include "game/time_control.h"
#include "search/ordering.h"
#include "search/state.h"
#include "search/tt.h"
#include "support/engine_state.h"
#include "support/lines.h"
#include "support/input.h"
#include "support/position_support.h"
#include "support/single_move_positions.h"

namespace {

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

bool IsThinkingLine(const std::string& line) {
  static const std::regex format("^[0-9]+ -?[0-9]+ [0-9]+ [0-9]+( [a-h][1-8][a-h][1-8][qrbn]?)*$");
  return std::regex_match(line, format);
}

bool IsLegalIn(const Table& t, const std::string& move) {
  Move m;
  return FindLegalMove(t, move, m);
}

class EngineMove : public testing::Test {
 protected:
  static void SetUpTestSuite() { InitEngineForTests(); }

  void SetUp() override {
    ResetEngineGlobalsWithoutLog();
    // Searched, and shallow; the thinking lines shown, as after "post".
    out_of_book = 1;
    max_depth = 4;
    post_mode = 1;
  }

  void TearDown() override { ResetEngineGlobals(); }

  void Set(const char* fen) { ASSERT_TRUE(SetFen(t_, fen)) << fen; }

  std::string Think() {
    testing::internal::CaptureStdout();
    t_.Mashine_chod();
    return testing::internal::GetCapturedStdout();
  }

  Table t_;
};

constexpr const char* MATED = "k7/8/8/8/8/8/6PP/5r1K w - -";
constexpr const char* STALEMATED = "k7/8/8/8/8/8/5q2/7K w - -";
// White to move; whichever king step it takes, a rook mates on the first rank.
constexpr const char* MATED_NEXT_MOVE = "7k/8/8/8/8/1r6/r7/6K1 w - -";

TEST_F(EngineMove, SearchedMoveIsLegalAndRecorded) {
  Set("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq -");
  const Table before = t_;
  const std::string out = Think();
  const std::vector<std::string> lines = Lines(out);
  ASSERT_FALSE(lines.empty());
  const std::vector<std::string> last = Words(lines.back());
  ASSERT_EQ(last.size(), 2u) << out;
  EXPECT_EQ(last[0], "move");
  EXPECT_EQ(lines.back(), "move " + last[1]);
  EXPECT_TRUE(IsLegalIn(before, last[1])) << last[1];
  for (size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_TRUE(IsThinkingLine(lines[i])) << lines[i];
  // The move is on the board, the side to move is left to the caller.
  EXPECT_EQ(t_.side, before.side);
  EXPECT_NE(std::memcmp(t_.Array, before.Array, sizeof t_.Array), 0);
  EXPECT_EQ(game_history.top, 0);
  EXPECT_EQ(game_history.sides[0], 1);
  EXPECT_EQ(std::memcmp(game_history.boards[0], t_.Array, sizeof t_.Array), 0);
  EXPECT_EQ(game_ply, 1);
  EXPECT_EQ(side_moves[0], 1);
  EXPECT_EQ(side_moves[1], 0);
  EXPECT_EQ(root_side, 0);
  EXPECT_STREQ(game_moves, "");  // searched moves are not part of the book key
  EXPECT_LE(expected_clock, 300000);
  EXPECT_GT(expected_clock, 300000 - 60000);
}

// Edit mode leaves the keys stale; the engine's move computes them afresh
// and marks the table's entries of this search with a new age.
TEST_F(EngineMove, KeysAreRecomputedAndTheTableAgeFlips) {
  Set("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq -");
  t_.hash_lock = 1;
  t_.hash_index = 2;
  t_.pawn_hash = 3;
  max_depth = 2;
  const char age = hash_age;
  Think();
  EXPECT_NE(hash_age, age);
  EXPECT_TRUE(hash_age == '0' || hash_age == '1');
  EXPECT_EQ(t_.hash_lock, ComputeHashLock(t_));
  EXPECT_EQ(t_.hash_index, ComputeHashIndex(t_));
  EXPECT_EQ(t_.pawn_hash, ComputePawnHash(t_));
  hash_age = 'x';  // anything but '1' becomes '1'
  Set("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq -");
  Think();
  EXPECT_EQ(hash_age, '1');
}

TEST_F(EngineMove, ThinkingLinesDeepenAndTheHintIsTheLineSecondMove) {
  Set("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -");
  max_depth = 4;
  const std::vector<std::string> lines = Lines(Think());
  ASSERT_GE(lines.size(), 5u);
  int depth = 0;
  long nodes = 0;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    ASSERT_TRUE(IsThinkingLine(lines[i])) << lines[i];
    const std::vector<std::string> w = Words(lines[i]);
    const int d = std::stoi(w[0]);
    EXPECT_TRUE(d == depth || d == depth + 1) << lines[i];
    depth = d;
    EXPECT_GE(std::stol(w[3]), nodes);
    nodes = std::stol(w[3]);
  }
  EXPECT_EQ(depth, 4);
  const std::vector<std::string> last_line = Words(lines[lines.size() - 2]);
  ASSERT_GE(last_line.size(), 6u) << "a line of at least two moves";
  EXPECT_EQ(have_hint, 1);
  EXPECT_EQ(MoveText(hint_move), last_line[5]);
  // The reply is the first move of the last line.
  EXPECT_EQ(lines.back(), "move " + last_line[4]);
}

TEST_F(EngineMove, SingleLegalMoveIsPlayedWithoutSearch) {
  Set(ONLY_CAPTURE);
  fifty_count = 40;
  const std::string out = Think();
  EXPECT_EQ(out, "move h1g2\n1/2-1/2 {Draw by insufficient material}\n");
  EXPECT_EQ(have_hint, 0);
  EXPECT_EQ(TotalNodes, 0u);
  EXPECT_EQ(fifty_count, 0);
  EXPECT_EQ(t_.Array[SQ_H1 - 11], W_KING);
  EXPECT_EQ(game_history.top, 0);
}

TEST_F(EngineMove, NoDepthPlaysTheListsFirstMove) {
  Set("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -");
  max_depth = 0;
  const MoveList list = LegalMoves(t_);
  const bool pawn = t_.Array[list.moves[1].posFrom] == W_PAWN;
  fifty_count = 7;
  EXPECT_EQ(Think(), "move " + MoveText(list.moves[1]) + "\n");
  EXPECT_EQ(fifty_count, pawn ? 0 : 8);
}

TEST_F(EngineMove, MatedOrStalematedSidePrintsNothing) {
  for (const char* fen : {MATED, STALEMATED}) {
    SetUp();
    Set(fen);
    const Table before = t_;
    side_moves[0] = 5;
    EXPECT_EQ(Think(), "") << fen;
    EXPECT_EQ(std::memcmp(t_.Array, before.Array, sizeof t_.Array), 0) << fen;
    EXPECT_EQ(game_history.top, -1) << fen;
    EXPECT_EQ(side_moves[0], 5) << fen;  // no move was made
    EXPECT_GT(expected_clock, 0) << fen;
  }
}

TEST_F(EngineMove, FiftyMoveClaimFollowsTheMoveLine) {
  Set(ONLY_QUIET_MOVE);
  fifty_count = 99;
  EXPECT_EQ(Think(), "move h1h2\n1/2-1/2 {Draw by the 50 moves rule}\n");
  EXPECT_EQ(fifty_count, 100);
}

// A capture by a piece, chosen by the search among many moves, resets the
// count, so a count one short of the limit makes no claim.
TEST_F(EngineMove, SearchedCaptureByAPieceResetsTheFiftyMoveCount) {
  struct {
    const char* fen;
    const char* capture;  // of a hanging queen
  } cases[] = {
      {"4k3/pppp4/8/3q4/8/4N3/PPPP4/4K3 w - -", "e3d5"},
      {"4k3/pppp4/8/1b6/8/8/PPPP4/4KQ2 b - -", "b5f1"},
  };
  for (const auto& c : cases) {
    SetUp();
    Set(c.fen);
    ASSERT_GT(LegalMoves(t_).count, 10) << c.fen;
    max_depth = 3;
    fifty_count = 99;
    const std::string out = Think();
    const std::vector<std::string> lines = Lines(out);
    ASSERT_FALSE(lines.empty()) << c.fen;
    EXPECT_EQ(lines.back(), std::string("move ") + c.capture) << c.fen;
    EXPECT_EQ(out.find("1/2-1/2"), std::string::npos) << out;
    EXPECT_EQ(fifty_count, 0) << c.fen;
  }
}

TEST_F(EngineMove, RepetitionClaimHidesTheFiftyMoveClaim) {
  Set(ONLY_QUIET_MOVE);
  Table after = t_;
  after.DoMove(SQ_H1, SQ_H1 - 10, 0);
  AddGameHistory(1, after);
  AddGameHistory(0, t_);
  AddGameHistory(1, after);
  fifty_count = 99;
  EXPECT_EQ(Think(), "move h1h2\n1/2-1/2 {Draw by repetition}\n");
}

// The control is counted from the side's moves in the game, whoever made
// them: the allotment spreads the clock over the moves left in the control.
TEST_F(EngineMove, ControlIsCountedFromTheGamesMoves) {
  // A clock of 100 s.
  struct Case {
    int32_t all_moves_game, white_moves, black_moves, in_control;
    u32 allotment_ms;
  } cases[] = {
      {40, 0, 0, 0, 2439},     {40, 12, 12, 12, 3448}, {40, 12, 30, 12, 3448}, {40, 39, 39, 39, 50000},
      {40, 40, 40, 0, 2439},   {40, 53, 52, 13, 3571}, {10, 25, 25, 5, 16666}, {0, 41, 41, 41, 3333},
  };
  for (const Case& c : cases) {
    SetUp();
    Set(ONLY_QUIET_MOVE);
    all_moves_game = c.all_moves_game;
    time_left = 10000;
    side_moves[0] = c.white_moves;
    side_moves[1] = c.black_moves;
    Think();
    EXPECT_EQ(make_moves_game, c.in_control) << c.all_moves_game << " " << c.white_moves;
    EXPECT_EQ(time_for_move, c.allotment_ms) << c.all_moves_game << " " << c.white_moves;
    EXPECT_EQ(side_moves[0], c.white_moves + 1);
    EXPECT_EQ(side_moves[1], c.black_moves);
  }
}

// Only a score below the threshold resigns, and only when allowed, after
// an iteration inside its window.
TEST(Resignation, ThresholdAndConditions) {
  struct Case {
    int32_t resign_on;
    bool inside;
    int32_t score;
    bool resigns;
  } cases[] = {
      {1, true, -50001, true},   {1, true, -50000, false}, {1, true, -49999, false}, {1, true, -600000, true},
      {0, true, -50001, false},  {0, true, -600000, false}, {1, false, -50001, false}, {1, false, -600000, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Resigns(c.resign_on, c.inside, c.score), c.resigns) << c.resign_on << " " << c.inside << " " << c.score;
}

TEST_F(EngineMove, ResignsALostGameWhenAllowed) {
  Set(MATED_NEXT_MOVE);
  resign_on = 1;
  const Table before = t_;
  const std::vector<std::string> lines = Lines(Think());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "resign");
  for (size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_TRUE(IsThinkingLine(lines[i])) << lines[i];
  const std::vector<std::string> w = Words(lines[lines.size() - 2]);
  EXPECT_LT(std::stoi(w[1]), -50000);
  EXPECT_EQ(std::memcmp(t_.Array, before.Array, sizeof t_.Array), 0);
  EXPECT_EQ(game_history.top, -1);
  EXPECT_EQ(side_moves[0], 0);
}

TEST_F(EngineMove, PlaysOnInALostGameWhenResigningIsOff) {
  Set(MATED_NEXT_MOVE);
  const Table before = t_;
  const std::vector<std::string> lines = Lines(Think());
  ASSERT_FALSE(lines.empty());
  const std::vector<std::string> w = Words(lines.back());
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0], "move");
  EXPECT_TRUE(IsLegalIn(before, w[1]));
}

// Runs the engine's move with the log on, in a scratch directory; returns
// what was printed and fills the log's lines.
std::string ThinkLogged(Table& t, std::vector<std::string>& log_lines) {
  char dir[] = "/tmp/vellora_engine_move_XXXXXX";
  if (!mkdtemp(dir)) return "no scratch directory";
  char cwd[4096];
  if (!getcwd(cwd, sizeof cwd) || chdir(dir) != 0) return "no scratch directory";
  const int32_t saved_log = log_on, saved_info = add_info_in_log;
  log_on = 1;
  add_info_in_log = 1;
  testing::internal::CaptureStdout();
  t.Mashine_chod();
  const std::string out = testing::internal::GetCapturedStdout();
  log_on = saved_log;
  add_info_in_log = saved_info;
  {
    std::ifstream in("vellora.log");
    for (std::string line; std::getline(in, line);) log_lines.push_back(line);
  }
  std::remove("vellora.log");
  if (chdir(cwd) != 0) return "cannot return";
  rmdir(dir);
  return out;
}

// The root windows in the order searched, from their log lines.
std::vector<std::pair<long, long>> Windows(const std::vector<std::string>& log_lines) {
  std::vector<std::pair<long, long>> windows;
  for (const std::string& line : log_lines) {
    long a, b;
    const size_t at = line.find(">>>>>>> RootAlpha = ");
    if (at == std::string::npos) continue;
    EXPECT_EQ(at, 41u) << line;
    if (std::sscanf(line.c_str() + at, ">>>>>>> RootAlpha = %ld -  RootBeta = %ld", &a, &b) == 2) windows.push_back({a, b});
  }
  return windows;
}

long ScoreOf(const std::string& line) { return std::stol(Words(line)[1]); }

// Depth 2 finds the mate that depth 1 cannot see; both fail-low searches
// stay silent.
TEST_F(EngineMove, FailLowTwiceOpensTheWindowDownToInfinity) {
  Set(MATED_NEXT_MOVE);
  max_depth = 3;
  std::vector<std::string> log_lines;
  const std::vector<std::string> lines = Lines(ThinkLogged(t_, log_lines));
  ASSERT_EQ(lines.size(), 4u);  // one line per depth, then the move
  const long s1 = ScoreOf(lines[0]), s2 = ScoreOf(lines[1]);
  ASSERT_LT(s2, s1 - 236) << "depth 2 must fall below both narrow windows";
  const std::vector<std::pair<long, long>> expected = {
      {-60000001, 60000001}, {s1 - 37, s1 + 37}, {s1 - 236, s1 - 36}, {-60000001, s1 - 36}, {s2 - 37, s2 + 37}};
  EXPECT_EQ(Windows(log_lines), expected);

  auto has = [&](const std::string& text) {
    for (const std::string& l : log_lines)
      if (l.rfind(text, 0) == 0) return true;
    return false;
  };
  EXPECT_TRUE(has(">>>>>>> Time for analyze: time_begin = "));
  EXPECT_TRUE(has(">>>>>>> Time for analyze: all_moves_game = 40"));
  EXPECT_TRUE(has(">>>>>>> Time for analyze: make_moves_game = 0"));
  EXPECT_TRUE(has(">>>>>>> Time for analyze:  time_plus = 0"));
  EXPECT_TRUE(has(">>>>>>> Time for analyze: Time=300000"));
  EXPECT_TRUE(has(">>>>>>> Time for analyze: 7317"));
  EXPECT_TRUE(has(">>>>>>> Time for analyze: not DWORD"));
  EXPECT_TRUE(has(">>>>>>> Used time: "));
  EXPECT_FALSE(has("OPEN BOOK DO NOT"));  // out of book already
}

// Depth 3 finds a mate in two: each fail-high prints its line; the first
// re-search gets an ASPIRATION_RETRY-wide window reaching up from just
// below the failed score, the second leaves beta open.
TEST_F(EngineMove, FailHighPrintsAndWidensTheWindow) {
  Set("7k/8/R7/1R6/8/8/8/6K1 w - -");
  max_depth = 3;
  std::vector<std::string> log_lines;
  const std::vector<std::string> lines = Lines(ThinkLogged(t_, log_lines));
  ASSERT_EQ(lines.size(), 6u);
  const long s2 = ScoreOf(lines[1]);
  EXPECT_EQ(Words(lines[2])[0], "3");
  EXPECT_EQ(ScoreOf(lines[2]), s2 + 37);  // the root returns beta itself
  EXPECT_EQ(Words(lines[3])[0], "3");
  EXPECT_EQ(ScoreOf(lines[3]), s2 + 36 + 200);
  EXPECT_GT(ScoreOf(lines[4]), 50000);
  const std::vector<std::pair<long, long>> w = Windows(log_lines);
  ASSERT_EQ(w.size(), 5u);
  EXPECT_EQ(w[2], std::make_pair(s2 - 37, s2 + 37));
  EXPECT_EQ(w[3], std::make_pair(s2 + 36, s2 + 236));
  EXPECT_EQ(w[4], std::make_pair(s2 + 36, 60000001L));
  EXPECT_EQ(lines[5], "move " + Words(lines[4])[4]);
}

class EngineBookMove : public EngineMove {
 protected:
  void SetUp() override {
    EngineMove::SetUp();
    saved_white_lines_ = white_book_lines;
    saved_black_lines_ = black_book_lines;
    std::memcpy(saved_line_, white_book[0], sizeof saved_line_);
    std::strcpy(white_book[0], "e2e4e7e5");
    white_book_lines = 1;
    black_book_lines = 0;
    out_of_book = 0;
  }
  void TearDown() override {
    std::memcpy(white_book[0], saved_line_, sizeof saved_line_);
    white_book_lines = saved_white_lines_;
    black_book_lines = saved_black_lines_;
    EngineMove::TearDown();
  }

 private:
  int32_t saved_white_lines_ = 0, saved_black_lines_ = 0;
  char saved_line_[BOOK_LINE_SIZE] = {};
};

TEST_F(EngineBookMove, BookMoveIsAnnouncedPlayedAndAppended) {
  Set("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -");
  fifty_count = 3;
  side_moves[0] = 39;
  const char age = hash_age;
  EXPECT_EQ(Think(), "1 e2e4  1\nmove e2e4\n");
  EXPECT_EQ(t_.Array[SQ_E1 - 30], W_PAWN);
  EXPECT_EQ(t_.Array[SQ_E1 - 10], EMPTY);
  EXPECT_EQ(t_.side, 0);
  EXPECT_STREQ(game_moves, "e2e4");
  EXPECT_EQ(game_ply, 1);
  EXPECT_EQ(out_of_book, 0);
  EXPECT_EQ(side_moves[0], 40);  // the control's fortieth move
  EXPECT_EQ(MovesInControl(side_moves[0], all_moves_game), 0);
  // A move of the game: the pawn's step starts the fifty-move count
  // afresh, and the position counts toward a repetition.
  EXPECT_EQ(fifty_count, 0);
  ASSERT_EQ(game_history.top, 0);
  EXPECT_EQ(game_history.sides[0], 1);
  EXPECT_EQ(0, std::memcmp(game_history.boards[0], t_.Array, sizeof t_.Array));
  // Nothing else.
  EXPECT_EQ(have_hint, 0);
  EXPECT_EQ(hash_age, age);
  // It spends the engine's own clock, next to nothing, and as the control's
  // last move gives the base again.
  EXPECT_LE(expected_clock, 2 * DEFAULT_CLOCK * MS_PER_CENTISECOND);
  EXPECT_GT(expected_clock, 2 * DEFAULT_CLOCK * MS_PER_CENTISECOND - 1000);
  EXPECT_EQ(time_left, expected_clock / MS_PER_CENTISECOND);
}

// A quiet book move counts toward the fifty moves, as every move does.
TEST_F(EngineBookMove, QuietBookMoveCountsTowardTheFiftyMoves) {
  std::strcpy(white_book[0], "g1f3");
  Set("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -");
  fifty_count = 3;
  EXPECT_EQ(Think(), "1 g1f3  1\nmove g1f3\n");
  EXPECT_EQ(fifty_count, 4);
}

TEST_F(EngineBookMove, FirstMissLeavesTheBookAndSearches) {
  Set("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3");
  std::strcpy(game_moves, "e2e4");
  game_ply = 1;
  max_depth = 2;
  const std::vector<std::string> lines = Lines(Think());
  EXPECT_EQ(out_of_book, 1);
  EXPECT_EQ(root_side, 1);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(IsThinkingLine(lines[0]));
  EXPECT_EQ(lines[2].rfind("move ", 0), 0u);
  EXPECT_STREQ(game_moves, "e2e4");
  EXPECT_EQ(game_ply, 2);
  EXPECT_EQ(game_history.top, 0);
  EXPECT_EQ(game_history.sides[0], 0);
}

TEST_F(EngineBookMove, FullMoveStringTakesNoMore) {
  Set("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -");
  // With no plies counted every line matches whatever the string holds, so
  // a string three characters short of its limit still gets a book move.
  std::memset(game_moves, 'a', GAME_MOVES_SIZE - 4);
  game_moves[GAME_MOVES_SIZE - 4] = 0;
  game_ply = 0;
  EXPECT_EQ(Think(), "1 e2e4  1\nmove e2e4\n");
  EXPECT_EQ(std::strlen(game_moves), static_cast<size_t>(GAME_MOVES_SIZE - 4));
  game_moves[0] = 0;
}

// The analysis clock: the allotment is far beyond the search, which ends at
// its depth limit; the noted clock keeps within its 32 bits.
TEST_F(EngineMove, AnalysisClockSearchesToTheDepthLimit) {
  Set("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -");
  time_left = 999999999;
  max_depth = 3;
  const std::vector<std::string> lines = Lines(Think());
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(Words(lines[lines.size() - 2])[0], "3");
  EXPECT_EQ(time_for_move, 243902438u);
  EXPECT_EQ(expected_clock, INT32_MAX);
}

TEST_F(EngineMove, WholeGameAllotmentIsNoted) {
  Set(ONLY_QUIET_MOVE);
  all_moves_game = 0;
  time_left = 6000;
  time_plus = 2000;
  Think();
  EXPECT_EQ(time_for_move, 4000u);
  EXPECT_EQ(whole_game_allotment, 4000);
  // A control of moves leaves the noted value alone. The move spent the
  // clock and gave the increment: the interface's report sets it again.
  Set(ONLY_QUIET_MOVE);
  all_moves_game = 40;
  side_moves[0] = 0;
  time_left = 6000;
  Think();
  EXPECT_EQ(time_for_move, 3463u);
  EXPECT_EQ(whole_game_allotment, 4000);
}

// With no time at all, a spent clock or a fixed time of nothing, the first
// iteration still ends and no other begins: its line, then its move, at
// once.
// Bounds the wall-clock time, so it runs alone (its name says so).
using TimedEngineMove = EngineMove;

TEST_F(TimedEngineMove, ClockWithoutTimeSearchesOnlyTheFirstIteration) {
  const char* start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";
  struct Case {
    int32_t clock;
    int32_t st_mode;
  } cases[] = {{0, 0}, {-1500, 0}, {30000, 1}};
  for (const Case& c : cases) {
    SetUp();
    Set(start);
    max_depth = DEFAULT_MAX_DEPTH;
    time_left = c.clock;
    ST_MODE = c.st_mode;
    st_time = 0;
    const u32 t0 = platform::Ticks();
    const std::vector<std::string> lines = Lines(Think());
    EXPECT_LT(platform::Ticks() - t0, 1000u) << c.clock;
    ASSERT_EQ(lines.size(), 2u) << c.clock;
    ASSERT_TRUE(IsThinkingLine(lines[0])) << lines[0];
    const std::vector<std::string> w = Words(lines[0]);
    EXPECT_EQ(w[0], "1") << c.clock;
    EXPECT_EQ(lines[1], "move " + w[4]) << c.clock;
    EXPECT_EQ(time_for_move, 0u) << c.clock;
  }
}

// Pending input stops the search within a round of polls: the first
// iteration of the start position, shorter than one round, still ends, and
// its move stands.
TEST_F(EngineMove, WaitingInputStopsTheSearch) {
  Set("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -");
  max_depth = DEFAULT_MAX_DEPTH;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(write(fds[1], "a b\n", 4), 4);
  platform::ResetInput(fds[0]);
  char word[8];
  ASSERT_TRUE(platform::ReadWord(word, sizeof word));
  ASSERT_TRUE(platform::InputWaiting());
  const std::string out = Think();
  UseQuietInput();
  close(fds[0]);
  close(fds[1]);
  const std::vector<std::string> lines = Lines(out);
  ASSERT_EQ(lines.size(), 2u) << out;
  const std::vector<std::string> w = Words(lines[0]);
  ASSERT_TRUE(IsThinkingLine(lines[0])) << out;
  EXPECT_EQ(w[0], "1");
  ASSERT_GE(w.size(), 5u);
  EXPECT_EQ(lines[1], "move " + w[4]);
}

}  // namespace
