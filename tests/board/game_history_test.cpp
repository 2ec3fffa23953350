// Threefold repetition as the claims see it: the same men, side to move and
// rights (castling, and en passant where a legal capture uses it).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "board/game_history.h"
#include "board/squares.h"
#include "support/position_support.h"

namespace {

struct Game {
  const char* fen;
  const char* moves;  // played one after another, each position recorded
  bool threefold;     // the claim's verdict on the last position
  bool repetition;    // the search's test: seen twice, rights ignored
};

const Game GAMES[] = {
    // The queen's rook's right is lost with the king's first step: the
    // start counts once, the returns twice, then three times.
    {"3k4/8/8/8/8/8/8/R3K3 w Q - 0 1", "e1d1 d8e8 d1e1 e8d8 e1d1 d8e8 d1e1 e8d8", false, true},
    {"3k4/8/8/8/8/8/8/R3K3 w Q - 0 1", "e1d1 d8e8 d1e1 e8d8 e1d1 d8e8 d1e1 e8d8 e1d1 d8e8 d1e1 e8d8", true, true},
    {"3k4/8/8/8/8/8/8/R3K3 w - - 0 1", "e1d1 d8e8 d1e1 e8d8 e1d1 d8e8 d1e1 e8d8", true, true},
    // After the double step Black may take en passant; later it may not.
    {"4k1n1/8/8/8/3p4/8/4P3/4K1N1 w - - 0 1", "e2e4 g8f6 g1f3 f6g8 f3g1 g8f6 g1f3 f6g8 f3g1", false, true},
    {"4k1n1/8/8/8/3p4/8/4P3/4K1N1 w - - 0 1", "e2e4 g8f6 g1f3 f6g8 f3g1 g8f6 g1f3 f6g8 f3g1 g8f6 g1f3 f6g8 f3g1",
     true, true},
    // The capture would expose the king to the rook: no right is there.
    {"6n1/8/8/8/k2p3R/8/4P3/4K1N1 w - - 0 1", "e2e4 g8f6 g1f3 f6g8 f3g1 g8f6 g1f3 f6g8 f3g1", true, true},
    // No white pawn stands beside the double step's pawn.
    {"4k1n1/8/8/8/p7/8/4P3/4K1N1 w - - 0 1", "e2e4 g8f6 g1f3 f6g8 f3g1 g8f6 g1f3 f6g8 f3g1", true, true},
};

TEST(GameHistory, ThreefoldRepetitionCountsOnlyPositionsWithTheSameRights) {
  for (const Game& g : GAMES) {
    Table t;
    ASSERT_TRUE(SetFen(t, g.fen)) << g.fen;
    ClearGameHistory();
    AddGameHistory(t.side, t);
    std::istringstream moves(g.moves);
    for (std::string m; moves >> m;) {
      t.DoMove(SquareFromName(m.substr(0, 2).c_str()), SquareFromName(m.substr(2, 2).c_str()), 0);
      t.side ^= 1;
      AddGameHistory(t.side, t);
    }
    EXPECT_EQ(IsThreefoldRepetition(t.side, t), g.threefold) << g.fen << " " << g.moves;
    EXPECT_EQ(IsRepetition(t.side, t.Array), g.repetition) << g.fen << " " << g.moves;
  }
  ClearGameHistory();
}

}  // namespace
