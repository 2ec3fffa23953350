/*
 * Fixes the exact order in which each generator emits moves, and checks set-ups edit mode allows.
 * These include a board crowded with queens, a list filled past its capacity, missing kings and
 * king squares left without their king. Generate sets up a FEN, runs one generator for the side to
 * move and renders the list as coordinate text, so every case compares one string. The attack
 * tests probe IsSquareAttacked, InCheck and the through-square tests on small boards.
 */
#include <gtest/gtest.h>

#include "board/attacks.h"
#include "board/movegen.h"
#include "board/squares.h"
#include "support/position_support.h"

namespace {

// Which generator Generate runs; only LEGAL drops moves that leave the own king attacked, as the
// pinned-bishop case shows.
enum Generator { ALL, EVASIONS, CAPTURES, LEGAL };

// EXPECT rather than ASSERT, because gtest's ASSERT cannot return from a function that returns a
// value; a bad FEN is reported and the list is still rendered.
std::string Generate(const char* fen, Generator g) {
  Table t;
  EXPECT_TRUE(SetFen(t, fen)) << fen;
  MoveList list;
  switch (g) {
    case ALL: GenerateMoves(t, t.side, list); break;
    case EVASIONS: GenerateEvasions(t, t.side, list); break;
    case CAPTURES: GenerateCaptures(t, t.side, list); break;
    case LEGAL: GenerateLegalMoves(t, t.side, list); break;
  }
  return MovesText(list);
}

// A named case: the FEN, the generator to run and the whole expected list in generation order.
struct OrderCase {
  const char* what;
  const char* fen;
  Generator gen;
  const char* moves;
};

// The generation order decides which of equal moves the search tries first.
TEST(MoveGeneration, Order) {
  // Notes the cases bear out: promotions go queen, rook, bishop, knight. Castling is listed after
  // the king's steps. In the legal case, removing the pinned bishop's moves leaves the king's
  // moves reversed ahead of the pawn's.
  const OrderCase cases[] = {
      {"start, white", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", ALL,
       "b1a3 b1c3 g1f3 g1h3 a2a4 a2a3 b2b4 b2b3 c2c4 c2c3 d2d4 d2d3 e2e4 e2e3 f2f4 f2f3 g2g4 g2g3 h2h4 h2h3"},
      {"start, black", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq -", ALL,
       "b8a6 b8c6 g8f6 g8h6 a7a5 a7a6 b7b5 b7b6 c7c5 c7c6 d7d5 d7d6 e7e5 e7e6 f7f5 f7f6 g7g5 g7g6 h7h5 h7h6"},
      {"queen: rook rays then bishop rays, capture last", "4k3/8/8/8/8/8/1p6/Q3K3 w - -", ALL,
       "a1b1 a1c1 a1d1 a1a2 a1a3 a1a4 a1a5 a1a6 a1a7 a1a8 a1b2 e1d2 e1e2 e1f2 e1d1 e1f1"},
      {"pawn on b7: pushes, then h-side, then a-side captures", "n1n1k3/1P6/8/8/8/8/8/4K3 w - -", ALL,
       "b7b8q b7b8r b7b8b b7b8n b7c8q b7c8r b7c8b b7c8n b7a8q b7a8r b7a8b b7a8n e1d2 e1e2 e1f2 e1d1 e1f1"},
      {"en passant from both sides", "4k3/8/8/2PpP3/8/8/8/4K3 w - d6", ALL,
       "c5d6 c5c6 e5d6 e5e6 e1d2 e1e2 e1f2 e1d1 e1f1"},
      {"castling both ways; attacked b1 does not matter", "1r2k3/8/8/8/8/8/8/R3K2R w KQ -", ALL,
       "a1b1 a1c1 a1d1 a1a2 a1a3 a1a4 a1a5 a1a6 a1a7 a1a8 h1g1 h1f1 h1h2 h1h3 h1h4 h1h5 h1h6 h1h7 h1h8 "
       "e1d2 e1e2 e1f2 e1d1 e1f1 e1g1 e1c1"},
      {"no castling through an attacked square or a wrong rook", "4k3/8/8/8/8/8/5r2/Rn2K2R w KQ -", ALL,
       "a1b1 a1a2 a1a3 a1a4 a1a5 a1a6 a1a7 a1a8 h1g1 h1f1 h1h2 h1h3 h1h4 h1h5 h1h6 h1h7 h1h8 e1d2 e1e2 e1f2 e1d1 "
       "e1f1"},
      {"evasions: aligned targets only, king last", "4r2k/8/8/8/8/R7/8/4K3 w - -", EVASIONS,
       "a3c3 a3d3 a3e3 a3f3 a3g3 a3a1 a3a5 e1d2 e1e2 e1f2 e1d1 e1f1"},
      {"evasions: promotion captures filtered by their own square", "r7/1P6/8/8/8/8/8/K6k w - -", EVASIONS,
       "b7a8q b7a8r b7a8b b7a8n a1a2 a1b2 a1b1"},
      {"black, full generation: knights before the king", "4k3/8/8/8/8/8/8/n3K2R b - -", ALL,
       "a1b3 a1c2 e8d8 e8f8 e8d7 e8e7 e8f7"},
      {"captures: queen rays, knights, pawns", "6k1/8/8/3pp3/3QP3/5N2/8/6K1 w - -", CAPTURES,
       "d4d5 d4e5 f3e5 e4d5"},
      {"captures: promotion pushes without a capture", "4k3/P7/8/8/8/8/8/4K3 w - -", CAPTURES,
       "a7a8q a7a8r a7a8b a7a8n"},
      {"captures: blocked promotion gives nothing", "n3k3/P7/8/8/8/8/8/4K3 w - -", CAPTURES, ""},
      {"captures: start position", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", CAPTURES, ""},
      {"legal: the illegal entry's place goes to the last", "4r2k/8/8/8/8/8/P3B3/4K3 w - -", LEGAL,
       "e1f1 e1d1 e1f2 e1d2 a2a3 a2a4"},
      {"evasions, white: sliders, pawns, knights, then the king", "4k3/8/8/8/8/8/B2P4/N3K2r w - -", EVASIONS,
       "a2e6 a2b1 d2d3 a1b3 a1c2 e1e2 e1f2 e1d1 e1f1"},
      {"evasions, black: en passant kept, then the step onto a line; the king before the knights",
       "7n/8/8/8/3pP3/8/2k5/4K2R b - e3", EVASIONS, "d4e3 d4d3 c2b3 c2c3 c2d3 c2b2 c2d2 c2b1 c2c1 c2d1 h8f7 h8g6"},
      {"black, full generation: a pawn steps, then takes toward the a-file first; promotions queen to knight",
       "4k3/8/8/8/4p3/3P1P2/1p6/N1N1K3 b - -", ALL,
       "e4e3 e4d3 e4f3 b2b1q b2b1r b2b1b b2b1n b2a1q b2a1r b2a1b b2a1n b2c1q b2c1r b2c1b b2c1n "
       "e8d8 e8f8 e8d7 e8e7 e8f7"},
      {"captures, black: queen, knight, pawns and king in turn", "4k3/3P4/8/2n5/1p2q3/P1P1P3/1p1p4/N3K2B b - -",
       CAPTURES,
       "e4e3 e4h1 c5d7 b4a3 b4c3 b2b1q b2b1r b2b1b b2b1n b2a1q b2a1r b2a1b b2a1n d2d1q d2d1r d2d1b d2d1n d2e1q d2e1r "
       "d2e1b d2e1n e8d7"},
      {"captures, black: en passant", "4k3/8/8/8/3pP3/8/8/4K3 b - e3", CAPTURES, "d4e3"},
      {"black castles both ways", "r3k2r/8/8/8/8/8/8/4K3 b kq -", ALL,
       "a8b8 a8c8 a8d8 a8a7 a8a6 a8a5 a8a4 a8a3 a8a2 a8a1 h8g8 h8f8 h8h7 h8h6 h8h5 h8h4 h8h3 h8h2 h8h1 "
       "e8d8 e8f8 e8d7 e8e7 e8f7 e8g8 e8c8"},
  };
  // The whole list is compared as text, so a change of order fails as surely as a missing or extra
  // move.
  for (const auto& c : cases) EXPECT_EQ(Generate(c.fen, c.gen), c.moves) << c.what;
}

TEST(MoveGeneration, EvasionsOfBlackKingComeBeforeKnights) {
  // In evasions Black's king comes before its knight, while full generation for Black lists the
  // knight first.
  EXPECT_EQ(Generate("3Rk3/8/8/8/8/8/8/n3K3 b - -", EVASIONS), "e8d8 e8f8 e8d7 e8e7 e8f7 a1b3 a1c2");
}

TEST(MoveGeneration, ManyQueensStayInsideTheList) {
  // A ring of queens set up in edit mode: far more moves than any game has.
  Table t;
  // Nine-square ring and more: White has dozens of queens, Black only a king in the corner.
  ASSERT_TRUE(SetFen(t, "kQQQQQQ1/Q5Q1/Q6Q/Q6Q/Q3Q2Q/Q6Q/Q6Q/QQQQQQQK w - -"));
  MoveList list;
  GenerateMoves(t, 0, list);
  // Pseudo-legal, legal and one-ply perft must all reach the same 276, so no move is lost at the
  // list's end.
  EXPECT_EQ(list.count, 276);
  GenerateLegalMoves(t, 0, list);
  EXPECT_EQ(list.count, 276) << "the lone black king attacks none of White's squares";
  EXPECT_EQ(t.Perft(1), 276u);
}

TEST(MoveGeneration, AFullListTakesNoMoreMoves) {
  MoveList list;
  list.count = 0;
  // Ten adds beyond capacity must leave the count at MAX_MOVES.
  for (int i = 0; i < MAX_MOVES + 10; ++i) AddMove(list, SQ_E1, SQ_E8, 0);
  EXPECT_EQ(list.count, MAX_MOVES);
}

TEST(MoveGeneration, MissingKingMakesNoKingMoves) {
  Table t;
  ASSERT_TRUE(SetFen(t, "8/8/8/8/8/8/8/R7 w - -"));  // no kings at all
  MoveList list;
  GenerateMoves(t, 0, list);
  // The a1 rook has 7 squares up the file and 7 along the rank, 14 in all, and no king moves are
  // made for the absent king.
  EXPECT_EQ(list.count, 14);
  GenerateLegalMoves(t, 0, list);
  // With no king to shield, every rook move stays legal.
  EXPECT_EQ(list.count, 14);
  EXPECT_EQ(t.Perft(2), 0u) << "a side with no men has no moves to answer";
}

// A side with no king on the board (a set-up) has only its real men to be
// taken: its old king square, empty or holding another man, is no target.
TEST(MoveGeneration, CapturesTakeOnlyTheEnemysMen) {
  // The only capture listed in each case is of a real enemy man. An own rook on the enemy's king
  // square, or that square left empty, gives no capture.
  const OrderCase cases[] = {
      {"White's own rook on Black's king square", "4R3/7p/5N2/8/8/8/8/4K3 w - -", CAPTURES, "f6h7"},
      {"Black's king square empty", "8/8/5N2/8/6p1/8/8/4K3 w - -", CAPTURES, "f6g4"},
      {"Black's own rook on White's king square", "4k3/8/8/8/8/5n2/7P/4r3 b - -", CAPTURES, "f3h2"},
      {"White's king square empty, Black's king beside it", "8/8/8/8/8/2N5/3k4/8 b - -", CAPTURES, "d2c3"},
  };
  for (const auto& c : cases) EXPECT_EQ(Generate(c.fen, c.gen), c.moves) << c.what;
}

TEST(AttackTests, Cases) {
  struct Case {
    const char* fen;
    const char* square;
    int by_white;
    // by_white is 1 when White's men are the attackers and 0 for Black's; expected is the 0 or 1
    // result.
    int expected;
  } cases[] = {
      {"4r3/8/8/8/8/8/8/4K3 w - -", "e1", 0, 1},
      {"4r3/8/8/8/4N3/8/8/4K3 w - -", "e1", 0, 0},
      {"r7/8/8/r7/8/8/8/K7 w - -", "a1", 0, 1},
      {"8/8/8/3p4/8/8/8/8 w - -", "e4", 0, 1},
      {"8/8/8/3p4/8/8/8/8 w - -", "c4", 0, 1},
      {"8/8/8/8/8/3P4/8/8 w - -", "e4", 1, 1},
      {"8/8/8/3P4/8/8/8/8 w - -", "e4", 1, 0},
      {"8/8/8/4q3/8/8/8/8 w - -", "e5", 0, 0},
      {"8/8/8/8/8/8/8/r3K3 w - -", "f1", 0, 0},
      {"7b/8/8/8/8/8/8/B7 w - -", "d4", 0, 1},
      {"8/8/8/8/8/5n2/8/4K3 w - -", "e1", 0, 1},
  };
  for (const auto& c : cases) {
    Table t;
    ASSERT_TRUE(SetFen(t, c.fen));
    // Cases include pawns attacking only forward-diagonally, a queen not attacking its own square,
    // a king blocking a rook's rank and a far bishop reaching d4.
    EXPECT_EQ(IsSquareAttacked(t, SquareFromName(c.square), c.by_white), c.expected) << c.fen << " " << c.square;
  }
}

// A king square that holds no king of its side (edit mode can leave one
// behind) stands for no king: it attacks nothing and cannot be in check.
TEST(AttackTests, AKingSquareWithoutItsKingIsNoKing) {
  Table t;
  ASSERT_TRUE(SetFen(t, "8/3K4/8/8/8/8/8/r7 w - -"));  // no black king
  // With no black king, Black's king square stays at e8.
  ASSERT_EQ(t.xybK, SQ_E8);
  EXPECT_EQ(IsSquareAttacked(t, SquareFromName("e7"), 0), 0);
  EXPECT_EQ(InCheck(t, 1), 0) << "the white king beside e8 checks no king there";
  t.PutMan(W_ROOK, SQ_E1);
  EXPECT_EQ(InCheck(t, 1), 0) << "nor does a white rook on the e-file";
  EXPECT_EQ(IsKingAttackedThrough(t, 1, SquareFromName("e4")), 0);
  t.PutMan(B_KNIGHT, SQ_E8);  // another man on the old king square
  // A black knight on the old king square is an ordinary man, not a king, so d8 is not attacked.
  EXPECT_EQ(IsSquareAttacked(t, SquareFromName("d8"), 0), 0);
  MoveList list;
  LegalMovesInto(t, list);
  int king_moves = 0;
  for (int i = 1; i <= list.count; ++i) king_moves += list.moves[i].posFrom == SquareFromName("d7");
  // e8 counts among the six: the knight there can be taken.
  EXPECT_EQ(king_moves, 6) << "c7 and d6 are the knight's; d8, e7 are free";
}

TEST(AttackTests, ThroughSquare) {
  Table t;
  ASSERT_TRUE(SetFen(t, "4r3/8/8/8/8/8/4B3/4K3 w - -"));
  EXPECT_EQ(IsAttackedThroughSquare(t, SQ_E1, 0, SquareFromName("e2")), 0) << "own man blocks";
  EXPECT_EQ(IsAttackedThroughSquare(t, SQ_E1, 0, SquareFromName("c3")), 0) << "diagonal holds no slider";
  EXPECT_EQ(IsAttackedThroughSquare(t, SQ_E1, 0, SquareFromName("d3")), 0) << "no common line";
  // With e2 emptied, the rook on e8 sees e1 down the file, so the king is attacked through e2.
  t.Array[SquareFromName("e2")] = EMPTY;
  EXPECT_EQ(IsKingAttackedThrough(t, 0, SquareFromName("e2")), 1);
}

}  // namespace
