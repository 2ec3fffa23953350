// Perft's last ply counted from the attack sets must give exactly what the
// generators followed by the legality tests give: compared on the reference
// positions, on positions of random games played from them, and on random
// set-ups of the kind edit mode allows (pawns on the first or last rank, an
// enemy side without its king or in check, en passant just opened).
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "board/attacks.h"
#include "board/leaf_count.h"
#include "board/movegen.h"
#include "board/pieces.h"
#include "board/squares.h"
#include "support/position_support.h"

namespace {

// The generators and the legality tests, move by move, as perft's last ply
// decided it before it counted from the attack sets.
uint32_t CountByMoves(Table& t) {
  MoveList list;
  GenerateMoves(t, t.side, list);
  const int32_t k = t.side == 0 ? t.xywK : t.xybK;
  uint32_t n = 0;
  UndoRecord rec;
  for (int i = 1; i <= list.count; ++i) {
    const Move m = list.moves[i];
    const int32_t code = t.Array[m.posFrom];
    const bool en_passant =
        (code == W_PAWN || code == B_PAWN) && t.Array[m.posTo] == EMPTY && ((m.posFrom - m.posTo) & 1);
    if (code == W_KING || code == B_KING || en_passant) {
      t.MakeMove(m.posFrom, m.posTo, m.posInfo, rec);
      if (!InCheck(t, t.side)) ++n;
      t.TakeBack(rec);
      continue;
    }
    t.MakeMove(m.posFrom, m.posTo, m.posInfo, rec);
    const bool exposed = aligned[m.posFrom][k] && IsKingAttackedThrough(t, t.side, m.posFrom);
    t.TakeBack(rec);
    if (!exposed) ++n;
  }
  return n;
}

// Compares the two counts where the counter applies; false on a difference.
bool SameCount(Table& t, const std::string& what) {
  if (!HasKing(t, t.side) || InCheck(t, t.side)) return true;
  const Table before = t;
  const uint32_t by_moves = CountByMoves(t);
  const uint32_t counted = CountLegalMovesOutOfCheck(t);
  EXPECT_EQ(counted, by_moves) << what;
  EXPECT_EQ(0, std::memcmp(&before, &t, sizeof t)) << "the position changed: " << what;
  return counted == by_moves;
}

const char* const STARTS[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ -",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - -",
    // Pins along every kind of line, en passant that uncovers the king.
    "8/8/8/1k6/3Pp3/8/8/4K2Q b - d3",
    "8/8/8/K2Pp2q/8/8/8/7k w - e6",
    "4k3/4r3/8/8/4B3/8/8/4K3 w - -",
    "4k3/8/8/b7/8/2N5/8/4K3 w - -",
    "4k3/8/8/8/q7/8/2P5/4K3 w - -",
};

TEST(LeafCount, EqualsTheMoveByMoveCountInRandomGames) {
  std::mt19937 rng(20261215);
  int compared = 0;
  for (const char* fen : STARTS) {
    for (int game = 0; game < 60; ++game) {
      Table t;
      ASSERT_TRUE(SetFen(t, fen)) << fen;
      for (int ply = 0; ply < 80; ++ply) {
        if (!SameCount(t, std::string(fen) + " after ply " + std::to_string(ply))) return;
        ++compared;
        MoveList legal;
        LegalMovesInto(t, legal);
        if (legal.count == 0) break;
        const Move m = legal.moves[1 + rng() % legal.count];
        t.DoMove(m.posFrom, m.posTo, m.posInfo);
        t.side ^= 1;
      }
    }
  }
  EXPECT_GT(compared, 20000);
}

// Random boards: any men anywhere (pawns on the edge ranks too), the side to
// move's king always, the other king only sometimes, random castling rights
// and an en-passant state left by a double step where one fits.
TEST(LeafCount, EqualsTheMoveByMoveCountOnRandomSetUps) {
  std::mt19937 rng(7);
  const int32_t men[] = {W_PAWN, W_KNIGHT, W_BISHOP, W_ROOK, W_QUEEN, B_PAWN, B_KNIGHT, B_BISHOP, B_ROOK, B_QUEEN};
  int compared = 0;
  for (int round = 0; round < 40000; ++round) {
    InitTablesForTests();
    Table t;
    t.ClearBoard();
    t.side = rng() % 2;
    t.was_capture = 0;
    auto empty_square = [&] {
      for (;;) {
        const int32_t s = bit_to_square[rng() % 64];
        if (t.Array[s] == EMPTY) return s;
      }
    };
    t.PutMan(t.side == 0 ? W_KING : B_KING, empty_square());
    if (rng() % 4 != 0) t.PutMan(t.side == 0 ? B_KING : W_KING, empty_square());
    else if (t.side == 0) t.xybK = empty_square();  // a king square holding no king
    else t.xywK = empty_square();
    const int count = rng() % 12;
    for (int i = 0; i < count; ++i) t.PutMan(men[rng() % 10], empty_square());
    t.wRokirB = rng() % 2;
    t.wRokirK = rng() % 2;
    t.bRokirB = rng() % 2;
    t.bRokirK = rng() % 2;
    // En passant only as a double step leaves it: the pawn that made it, the
    // squares it crossed empty.
    t.ep_possible = 0;
    const int32_t rank_of_step = t.side == 0 ? 5 : 6;  // mailbox row of the moved pawn
    const int32_t f = 1 + rng() % 8;
    const int32_t s = 10 * rank_of_step + f;
    const int32_t pawn = t.side == 0 ? B_PAWN : W_PAWN;
    const int32_t back = t.side == 0 ? -10 : 10;
    if (rng() % 2 && t.Array[s] == pawn && t.Array[s + back] == EMPTY && t.Array[s + 2 * back] == EMPTY) {
      t.ep_possible = 1;
      t.ep_square = s;
    }
    if (!SameCount(t, "random set-up " + std::to_string(round))) return;
    ++compared;
  }
  EXPECT_GT(compared, 10000);
}

}  // namespace
