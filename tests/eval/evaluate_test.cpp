#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "eval/eval_support.h"

namespace {

struct ScoreCase {
  const char* name;
  const char* fen;  // White to move; the same position with Black to move scores the negation
  int32_t score;
};

std::string WithBlackToMove(const std::string& fen) {
  std::string out = fen;
  out.replace(out.find(" w"), 2, " b");
  return out;
}

void ExpectScores(const ScoreCase* cases, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    EXPECT_EQ(EvalFen(cases[i].fen), cases[i].score) << cases[i].name;
    EXPECT_EQ(EvalFen(WithBlackToMove(cases[i].fen)), -cases[i].score) << cases[i].name << ", Black to move";
  }
}

TEST(Evaluate, InitialPositionIsLevel) {
  ScoreCase c{"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", 0};
  ExpectScores(&c, 1);
}

TEST(Evaluate, DrawnAndMatingMaterial) {
  const int32_t bare = 21000;
  const ScoreCase cases[] = {
      {"kings alone", "4k3/8/8/8/8/8/8/4K3 w - -", 0},
      {"white knight", "4k3/8/8/8/8/8/8/1N2K3 w - -", 0},
      {"white bishop", "4k3/8/8/8/8/8/8/2B1K3 w - -", 0},
      {"black knight", "4k1n1/8/8/8/8/8/8/4K3 w - -", 0},
      {"black bishop", "2b1k3/8/8/8/8/8/8/4K3 w - -", 0},
      {"two white knights", "4k3/8/8/8/8/8/8/1N2K1N1 w - -", 0},
      {"two black knights", "1n2k1n1/8/8/8/8/8/8/4K3 w - -", 0},
      {"white bishops on dark squares", "4k3/8/8/8/8/4B3/8/2B1K3 w - -", 0},
      {"black bishops on light squares", "2b1k3/8/4b3/8/8/8/8/4K3 w - -", 0},
      // Rook and both bonuses of the lone king use the endgame king tables.
      {"white bishops on both colours", "4k3/8/8/8/8/8/8/2B1KB2 w - -", bare + 20 + 100 + 2 * 287 + 15},
      {"black bishops on both colours", "2b1kb2/8/8/8/8/8/8/4K3 w - -", -(bare + 20 + 100 + 2 * 287 + 15)},
      {"rook", "4k3/8/8/8/8/8/8/R3K3 w - -", bare + 20 + 100 + 498 + 8 + 8},
      {"rook, knight and bishop", "4k3/8/8/8/8/8/8/RNB1K3 w - -", 2 * bare + 20 + 100 + 498 + 16 + 286 + 287},
      {"bishop and knight against knight", "4k1n1/8/8/8/8/8/8/1NB1K3 w - -", -270 + 20 + 100 + 286 + 287 - 286},
      {"knight and bishop against bishop", "2b1k3/8/8/8/8/8/8/1NB1K3 w - -", -270 + 20 + 100 + 286 + 287 - 287},
      {"lone pawn goes on", "4k3/8/8/8/4P3/8/8/4K3 w - -", 113 + 40},
  };
  ExpectScores(cases, sizeof cases / sizeof cases[0]);
}

// Hand-summed scores of positions that reach most piece terms at once.
TEST(Evaluate, WholePositions) {
  const ScoreCase cases[] = {
      // excess, rook f1, queen c2 on open file and far wing, queen d8 likewise,
      // pawns, king g1, shelter doubled for the black queen, black centre king
      {"kingside shelter", "3qk3/8/8/8/8/8/2Q2P1P/5RK1 w - -",
       110 + 500 + (910 + 10 - 10) - (908 + 10 - 10) + 206 + 15 + 2 * (-2 - 1 - 2 - 5) + 2 * 5},
      // pawn structure, rooks, queens near the king, pawns, both shelters doubled
      {"queenside shelter", "6kr/5p1p/3q2p1/7Q/8/1PP5/P1P5/RK6 w - -",
       4 + 498 - 498 + (895 + 5 + 20) - (910 + 10) + (418 - 310) + 2 * (-2 - 1 - 3 - 5 - 3) +
           2 * (2 + 1 + 2 + 5 + 3)},
      // excess, pawns, trapped bishop, knight outposts and support, bishop,
      // rook on the seventh, lone-bishop pawn colour, endgame kings
      {"minor pieces", "2k5/1R5B/6p1/3N4/4Pn2/8/8/4K3 w - -",
       120 + 20 - 130 + (316 + 3 + 8) - (315 + 6) + 290 + (499 + 16 + 20) + (113 - 5) - 104 + (30 - 20)},
  };
  ExpectScores(cases, sizeof cases / sizeof cases[0]);
}

struct ThresholdCase {
  const char* name;
  const char* king_e1;
  const char* king_e2;  // the same men with the white king one step up
  bool endgame;
};

// The kings' tables differ between e1 and e2 in opposite directions in the
// two phases, and nothing else in these positions sees the white king.
TEST(Evaluate, EndgameThresholds) {
  const ThresholdCase cases[] = {
      {"queen and knight against queen", "q3k3/8/8/8/8/8/8/1N1QK3 w - -", "q3k3/8/8/8/8/8/4K3/1N1Q4 w - -", true},
      {"queen and knight against two rooks and a knight", "r3k1nr/8/8/8/8/8/8/1N1QK3 w - -",
       "r3k1nr/8/8/8/8/8/4K3/1N1Q4 w - -", true},
      {"queen and knight against two rooks, knight and bishop", "r1b1k1nr/8/8/8/8/8/8/1N1QK3 w - -",
       "r1b1k1nr/8/8/8/8/8/4K3/1N1Q4 w - -", false},
      {"queen and rook against queen", "q3k3/8/8/8/8/8/8/R2QK3 w - -", "q3k3/8/8/8/8/8/4K3/R2Q4 w - -", false},
      {"two rooks and a knight each", "r3k1nr/8/8/8/8/8/8/RN2K2R w - -", "r3k1nr/8/8/8/8/8/4K3/RN5R w - -", true},
      {"two rooks, knight and bishop against a rook", "r3k3/8/8/8/8/8/8/RNB1K2R w - -",
       "r3k3/8/8/8/8/8/4K3/RNB4R w - -", false},
      {"a rook against two rooks, knight and bishop", "r1b1k1nr/8/8/8/8/8/8/R3K3 w - -",
       "r1b1k1nr/8/8/8/8/8/4K3/R7 w - -", false},
      {"rook and three minor pieces", "r3k3/8/8/8/8/8/8/RNB1KB2 w - -", "r3k3/8/8/8/8/8/4K3/RNB2B2 w - -", true},
  };
  for (const ThresholdCase& c : cases)
    EXPECT_EQ(EvalFen(c.king_e1) - EvalFen(c.king_e2), c.endgame ? 30 - 40 : 0 - (-25)) << c.name;
}

TEST(Evaluate, CentreKingFacesAQueenOffItsHomeSquare) {
  // Queens on c8 and d8 share their table value, files and wing.
  for (const char* king : {"3K4", "4K3"}) {
    const std::string rest = std::string("/8/8/8/8/8/1N6/") + king + " w - -";
    const int32_t home = EvalFen("r2q3k" + rest);
    const int32_t away = EvalFen("r1q4k" + rest);
    EXPECT_EQ(home - away, 10) << king;
  }
}

TEST(Evaluate, ShelterHoleIsSparedOnlyByFourBishops) {
  const int32_t all_four = EvalFen("r3k3/8/8/8/8/5B1B/8/R4BKB w - -");
  const int32_t three = EvalFen("r3k3/8/8/8/8/B4B2/8/R4BKB w - -");
  EXPECT_EQ(all_four - three, 5);
}

TEST(Evaluate, OnlyTheFirstTrappedBishopCounts) {
  // White's trap on h7 and Black's on h2 would cancel; the black bishop is
  // found first, so White gains and the colour mirror does not.
  const std::string both = "4k3/7B/6p1/8/8/6P1/7b/4K3 w - -";
  const int32_t white_view = EvalFen(both);
  const int32_t mirror_view = EvalFen(MirrorFen(both));
  EXPECT_EQ(white_view - mirror_view, 2 * 130);

  const int32_t black_trap_only = EvalFen("4k3/8/6p1/8/8/6P1/7b/4K3 w - -");
  const int32_t no_trap = EvalFen("4k3/8/6p1/8/8/6P1/8/b3K3 w - -");
  EXPECT_EQ(black_trap_only - no_trap, 130 + (-(300 - 10) + (300 - 0)));
}

// A position of White to move from men on named squares, in FEN.
std::string FenOf(std::initializer_list<std::pair<char, const char*>> men) {
  char board[8][8];
  for (auto& row : board)
    for (char& c : row) c = 0;
  for (const auto& [letter, square] : men) board['8' - square[1]][square[0] - 'a'] = letter;
  std::string fen;
  for (int r = 0; r < 8; ++r) {
    int empty = 0;
    for (int f = 0; f < 8; ++f) {
      if (board[r][f] == 0) {
        ++empty;
        continue;
      }
      if (empty) fen += static_cast<char>('0' + empty);
      empty = 0;
      fen += board[r][f];
    }
    if (empty) fen += static_cast<char>('0' + empty);
    if (r < 7) fen += '/';
  }
  return fen + " w - -";
}

struct ShutInCase {
  const char* king;
  const char* rook;  // on the first rank
  bool shut_in;
};

// The cost of a rook shut in by its king, apart from every other term: the
// rook moved up past the shelter's hole square, and the same two rooks
// beside a king in the centre, which has no shelter to pay for. Enough men
// stay on for the middle game.
TEST(Evaluate, RookShutInByTheKingOnEitherWing) {
  const ShutInCase cases[] = {
      {"g1", "h1", true},  {"f1", "g1", true},  {"f1", "h1", true},  {"h1", "g1", false}, {"g1", "f1", false},
      {"b1", "a1", true},  {"c1", "a1", true},  {"c1", "b1", true},  {"b1", "c1", true},  {"a1", "b1", false},
      {"c1", "d1", false},
  };
  auto position = [](const char* king, std::string rook) {
    return FenOf({{'K', king}, {'R', rook.c_str()}, {'N', "d4"}, {'N', "e4"}, {'B', "d3"}, {'B', "e3"},
                  {'k', "e8"}, {'r', "a8"}, {'r', "h8"}, {'n', "b8"}, {'n', "g8"}});
  };
  for (const ShutInCase& c : cases) {
    const std::string up = std::string{c.rook[0], '3'};
    for (bool mirrored : {false, true}) {
      auto eval = [&](const char* king, const std::string& rook) {
        const std::string fen = position(king, rook);
        return EvalFen(mirrored ? MirrorFen(fen) : fen);
      };
      const int32_t on_wing = eval(c.king, c.rook) - eval(c.king, up);
      const int32_t in_centre = eval("e1", c.rook) - eval("e1", up);
      EXPECT_EQ(on_wing - in_centre, c.shut_in ? -3 : 0)
          << "king " << c.king << ", rook " << c.rook << (mirrored ? ", colours swapped" : "");
    }
  }
}

}  // namespace
