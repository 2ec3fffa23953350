#include "suites/epd_position.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "board/attacks.h"
#include "board/movegen.h"
#include "board/squares.h"
#include "suites/placement.h"
#include "suites/suite_support.h"
#include "support/position_support.h"

namespace {

std::vector<std::string> Answers(const std::string& line) {
  EpdAnswers a{};
  ReadAnswers(line.c_str(), a);
  std::vector<std::string> out;
  for (int i = 0; i < a.count; ++i) out.push_back(a.too_long[i] ? "<long>" : a.text[i]);
  return out;
}

TEST(EpdAnswers, WordsAreCutToMoveCharacters) {
  using V = std::vector<std::string>;
  const struct {
    const char* line;
    V answers;
  } cases[] = {
      {"8/8/8/8/8/8/8/8 w - - bm Nf3", {"Nf3"}},
      {"x w - - bm Bxe6+", {"Be6"}},
      {"x w - - bm exd5 e8=Q exd8=Q+", {"ed5", "e8==Q", "ed8==Q"}},
      {"x w - - bm O-O", {""}},
      {"x w - - bm Qg6;  id \"WAC.001\";", {"Qg6", "", "d", "1"}},
      {"x w - - bm R1e2! Nbd7?", {"R1e2", "Nbd7"}},
      {"x w - - bm P9e4 pe4", {"e4", "e4"}},
      {"x w - - am e4", {}},
      {"x w - - bm", {}},       // the opcode needs its blank
      {"x w - - bm ", {""}},
      {"bm Kd2 bm e4", {"Kd2", "b", "e4"}},  // only the first opcode counts
  };
  for (const auto& c : cases) EXPECT_EQ(Answers(c.line), c.answers) << c.line;
}

TEST(EpdAnswers, LimitsOfCountAndLength) {
  std::string line = "x w - - bm";
  for (int i = 0; i < 70; ++i) line += " e4";
  EXPECT_EQ(Answers(line).size(), static_cast<size_t>(MAX_ANSWERS));
  // The stored copy of "=" counts toward the length too.
  const std::string longest(ANSWER_MAX, 'a');
  EXPECT_EQ(Answers("x w - - bm " + longest + " " + longest + "a " + std::string(ANSWER_MAX - 1, 'a') + "="),
            (std::vector<std::string>{longest, "<long>", "<long>"}));
}

struct FitCase {
  const char* fen;
  const char* move;  // from-to, and a promotion piece letter
  const char* answer;
  bool fits;
};

Move MoveFrom(const char* text) {
  const char from[3] = {text[0], text[1], 0}, to[3] = {text[2], text[3], 0};
  int32_t info = 0;
  switch (text[4]) {
    case 'Q': info = W_QUEEN; break;
    case 'N': info = W_KNIGHT; break;
    case 'R': info = W_ROOK; break;
    case 'q': info = B_QUEEN; break;
    case 'n': info = B_KNIGHT; break;
    default: break;
  }
  return Move{SquareFromName(from), SquareFromName(to), info};
}

TEST(EpdAnswers, AnswerFitsTheMoveAndItsMover) {
  const char* start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - -";
  const char* kings = "4k3/8/8/8/8/8/8/4K3 w - -";
  const char* promo = "3r3k/4P3/8/8/8/8/4p3/K2R4 w - -";
  const char* rooks = "7k/8/8/8/8/8/4R3/R3K2R w - -";
  const FitCase cases[] = {
      {kings, "e1d2", "Kd2", true},
      {kings, "e1d2", "kd2", false},  // lower case names only black men
      {kings, "e1g1", "Kg1", true},
      {kings, "e1g1", "", false},     // what is left of O-O
      {start, "g1f3", "Nf3", true},
      {start, "g1f3", "nf3", false},
      {start, "g1f3", "Ngf3", true},
      {start, "g1f3", "N1f3", true},
      {start, "g1f3", "Nhf3", false},
      {start, "g1f3", "N2f3", false},
      {start, "g1f3", "Bf3", false},
      {start, "g8f6", "Nf6", true},
      {start, "g8f6", "nf6", true},
      {start, "e2e4", "e4", true},
      {start, "e2e4", "e2e4", false},
      {start, "e2e4", "ee4", true},
      {start, "e2e4", "de4", false},
      {start, "b1c3", "c3", false},   // no kind letter means a pawn
      {start, "b8c6", "bc6", false},  // neither a bishop's nor a pawn's move
      {start, "b7b6", "bb6", true},
      {start, "c8b7", "bb7", true},   // either case for a black bishop
      {start, "c1b2", "bb2", false},
      {promo, "e7e8Q", "e8==Q", true},
      {promo, "e7e8N", "e8==Q", false},
      {promo, "e7e8N", "e8==N", true},
      {promo, "e7d8Q", "ed8==Q", true},
      {promo, "e7d8Q", "dd8==Q", false},
      {promo, "e7d8Q", "e8==Q", false},
      {promo, "e2e1q", "e1==q", true},
      {promo, "e2e1q", "e1==Q", true},
      {promo, "e2d1n", "ed1==n", true},
      {promo, "e2d1n", "ed1==q", false},
      {rooks, "a1d1", "Rad1", true},
      {rooks, "h1d1", "Rad1", false},
      {rooks, "e2e3", "R2e3", true},
      {rooks, "e2e3", "Re3", true},
      {rooks, "e2e3", "e3", false},
      {rooks, "e2e3", "Re3xyz", false},
  };
  for (const auto& c : cases) {
    Table t{};
    ASSERT_TRUE(SetFen(t, c.fen));
    EXPECT_EQ(AnswerFits(c.answer, t, MoveFrom(c.move)), c.fits) << c.fen << " " << c.move << " " << c.answer;
  }
}

TEST(EpdAnswers, FirstFittingAnswerOfSeveral) {
  Table t{};
  ASSERT_TRUE(SetFen(t, "4k3/8/8/8/8/8/8/4K3 w - -"));
  EpdAnswers a{};
  ReadAnswers("4k3/8/8/8/8/8/8/4K3 w - - bm Ke2 Kd2 Kf2", a);
  EXPECT_TRUE(AnyAnswerFits(a, t, MoveFrom("e1f2")));
  EXPECT_FALSE(AnyAnswerFits(a, t, MoveFrom("e1d1")));
  ReadAnswers("4k3/8/8/8/8/8/8/4K3 w - - id Kd2", a);
  EXPECT_FALSE(AnyAnswerFits(a, t, MoveFrom("e1d2")));
}

struct EpCase {
  const char* line;
  int32_t possible;
  int32_t square;
};

TEST(EpdEnPassant, TargetSquareBecomesThePawnsSquare) {
  PrepareRunners();
  const EpCase cases[] = {
      {"4k3/8/8/8/4P3/8/8/4K3 b KQkq e3 bm Kd7", 1, 65},
      {"4k3/8/8/4p3/8/8/8/4K3 w - e6 bm Kd2", 1, 55},
      {"4k3/8/8/3p4/8/8/8/4K3 w - - am d6", 1, 54},  // only bm stops the scan
      {"4k3/8/8/8/8/8/8/4K3 w - - bm e4", 0, -1},
      {"4k3/8/8/8/8/8/8/4K3 w - - bm Kd2 e3", 0, -1},
      {"4k3/8/8/8/8/8/8/4K3 w", 0, -1},
      // Squares that no double step of the other side can just have passed.
      {"4k3/8/8/8/8/8/8/4K3 w - a1", 0, -1},
      {"4k3/8/8/4P3/8/8/8/4K3 w - d5", 0, -1},    // a square beside a pawn
      {"4k3/8/8/4P3/8/8/8/4K3 w - e6", 0, -1},    // the mover's own pawn
      {"4k3/8/8/4p3/8/8/8/4K3 b - e6", 0, -1},    // the side to move's own pawn
      {"4k3/4p3/8/4p3/8/8/8/4K3 w - e6", 0, -1},  // a pawn still on the square it left
      {"4k3/8/4n3/4p3/8/8/8/4K3 w - e6", 0, -1},  // a man on the square it crossed
      {"4k3/8/8/8/4p3/8/8/4K3 w - e5", 0, -1},    // not the rank a double step passes
  };
  for (const auto& c : cases) {
    Table t{};
    t.ClearBoard();
    t.ep_square = -1;
    const Placement p = ReadPlacement(t, c.line, false);
    ASSERT_EQ(*p.end, ' ');
    t.side = p.end[1] == 'w' ? 0 : 1;
    ReadEnPassant(t, p.end + 1);
    EXPECT_EQ(t.ep_possible, c.possible) << c.line;
    EXPECT_EQ(t.ep_square, c.square) << c.line;
  }
}

}  // namespace

namespace {

// The tactical suite kept beside the tests: every position legal, every
// best-move answer naming exactly one legal move.
TEST(EpdAnswers, TacticalSuiteAnswersNameOneLegalMoveEach) {
  PrepareRunners();
  const std::string here = std::string(__FILE__).substr(0, std::string(__FILE__).rfind('/'));
  std::ifstream in(here + "/data/wac-1-50.epd");
  int lines = 0;
  for (std::string l; std::getline(in, l); ++lines) {
    Table t{};
    ASSERT_TRUE(SetFen(t, l)) << l;
    EXPECT_FALSE(InCheck(t, t.side ^ 1)) << l;
    // The answers stop at the first word that carries the semicolon.
    const auto bm = l.find("bm ") + 3;
    EpdAnswers a{};
    ReadAnswers(("bm " + l.substr(bm, l.find(';') - bm)).c_str(), a);
    ASSERT_GE(a.count, 1) << l;
    MoveList list{};
    LegalMovesInto(t, list);
    for (int i = 0; i < a.count; ++i) {
      int fitting = 0;
      for (int j = 1; j <= list.count; ++j) fitting += AnswerFits(a.text[i], t, list.moves[j]);
      EXPECT_EQ(fitting, 1) << l << " answer " << a.text[i];
    }
  }
  EXPECT_EQ(lines, 50);
}

}  // namespace
