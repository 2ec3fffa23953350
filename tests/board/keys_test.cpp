#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "board/keys.h"
#include "board/movegen.h"
#include "support/position_support.h"

namespace {

void ExpectFreshKeys(const Table& t, const std::string& where) {
  EXPECT_EQ(t.hash_lock, ComputeHashLock(t)) << where;
  EXPECT_EQ(t.hash_index, ComputeHashIndex(t)) << where;
  EXPECT_EQ(t.pawn_hash, ComputePawnHash(t)) << where;
}

TEST(Keys, TablesAreDistinctAndNonZero) {
  std::set<u32> seen;
  for (auto& row : lock_keys) seen.insert(std::begin(row), std::end(row));
  for (auto& row : index_keys) seen.insert(std::begin(row), std::end(row));
  for (auto& row : pawn_keys) seen.insert(std::begin(row), std::end(row));
  EXPECT_EQ(seen.size(), 3120u);
  EXPECT_EQ(seen.count(0), 0u);
}

TEST(Keys, OnlyMenCount) {
  Table a, b;
  ASSERT_TRUE(SetFen(a, "r3k2r/8/8/3pP3/8/8/8/R3K2R w KQkq d6"));
  ASSERT_TRUE(SetFen(b, "r3k2r/8/8/3pP3/8/8/8/R3K2R b - -"));
  EXPECT_EQ(a.hash_lock, b.hash_lock);
  EXPECT_EQ(a.hash_index, b.hash_index);
  EXPECT_EQ(a.pawn_hash, b.pawn_hash);

  Table kings;
  ASSERT_TRUE(SetFen(kings, "4k3/8/8/8/8/8/8/4K3 w - -"));
  EXPECT_EQ(ComputePawnHash(kings), 0u);
  EXPECT_EQ(ComputeHashLock(kings), lock_keys[KEY_WK][SQ_E1] ^ lock_keys[KEY_BK][SQ_E8]);
}

// The keys a move is previewed to give are those it gives, but for the two
// moves whose previews leave a man out: castling and the en-passant capture.
void ExpectPreviewMatches(const Table& before, const Move& m, const UndoRecord& rec, const Table& after) {
  const bool castling = rec.kind >= KIND_W_CASTLE_SHORT && rec.kind <= KIND_B_CASTLE_LONG;
  if (castling || rec.ep_capture) return;
  const PreviewedKeys k = PreviewKeys(before, m);
  EXPECT_EQ(k.index, after.hash_index) << "previewed index key of " << MoveText(m);
  EXPECT_EQ(k.pawn, after.pawn_hash) << "previewed pawn key of " << MoveText(m);
}

// Walks every line of the tree to a small depth, checking at each node that
// the keys made move by move equal keys computed afresh and those previewed
// before the move, and that taking a move back restores the table exactly.
void Walk(Table& t, int depth, int& nodes) {
  ++nodes;
  ExpectFreshKeys(t, "walk");
  if (depth == 0) return;
  MoveList list;
  LegalMovesInto(t, list);
  for (int i = 1; i <= list.count; ++i) {
    const Move m = list.moves[i];
    const Table before = t;
    UndoRecord rec;
    t.MakeMove(m.posFrom, m.posTo, m.posInfo, rec);
    ExpectPreviewMatches(before, m, rec, t);
    EXPECT_EQ(t.side, before.side) << "make changed the side";
    Table done = before;
    done.DoMove(m.posFrom, m.posTo, m.posInfo);
    EXPECT_EQ(0, std::memcmp(&done, &t, sizeof t)) << "DoMove and MakeMove differ: " << MoveText(m);
    t.side ^= 1;
    Walk(t, depth - 1, nodes);
    t.side ^= 1;
    t.TakeBack(rec);
    ASSERT_EQ(0, std::memcmp(&before, &t, sizeof t)) << "take-back of " << MoveText(m);
  }
}

TEST(Keys, IncrementalEqualsFreshAndTakeBackRestores) {
  const char* fens[] = {
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
      "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
      "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ -",
      "4k3/1P6/8/3pP3/8/8/1p6/4K3 w - d6",
  };
  for (const char* fen : fens) {
    Table t;
    ASSERT_TRUE(SetFen(t, fen));
    int nodes = 0;
    Walk(t, 3, nodes);
    EXPECT_GT(nodes, 100) << fen;
  }
}

}  // namespace
