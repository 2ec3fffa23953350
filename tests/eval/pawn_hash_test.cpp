/*
 * Tests the pawn-structure cache. BuildPawnEntry computes an entry's score and per-file pawn facts
 * from a Table. ProbePawnHash returns the slot at the key modulo the slot count and rebuilds that
 * slot only when its stored key differs. ForceMiss spoils a slot's key so that the next probe must
 * rebuild, which lets the tests compare a hit with a miss. The table is global, so slots written
 * by one test are still there in later ones.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "board/keys.h"
#include "eval/eval.h"
#include "eval/eval_support.h"
#include "support/position_support.h"

namespace {

class PawnHash : public ::testing::Test {
 protected:
  void SetUp() override { InitEvalForTests(); }

  Table Position(const std::string& fen) {
    Table t;
    EXPECT_TRUE(SetFen(t, fen)) << fen;
    return t;
  }

  // The slot of t's key, made to miss so that the next probe rebuilds it.
  static void ForceMiss(const Table& t) { pawn_hash_table[PawnHashSlot(t.pawn_hash)].key = t.pawn_hash ^ 1u; }
};

TEST_F(PawnHash, TableHasItsFixedSize) {
  // The probe tests below write 12483 as the modulus, so the slot count is pinned here with the
  // entry size.
  EXPECT_EQ(sizeof(PawnHashEntry), 168u);
  EXPECT_EQ(PAWN_HASH_ENTRIES, 12483u);
}

struct StructureCase {
  const char* fen;
  int32_t score;
};

TEST_F(PawnHash, StructureScores) {
  // Each score is the sum of pawn terms. The lone e4 pawn is isolated (-20) and passed (+60),
  // giving 40, which the probe tests expect. The doubled e2/e3 pair gives -38-38+40+20 = -16,
  // which the collision test expects.
  const StructureCase cases[] = {
      {"4k3/8/8/8/4P3/8/8/4K3 w - -", -20 + 60},                       // isolated, passed
      {"4k3/8/8/8/8/4P3/4P3/4K3 w - -", -38 - 38 + 40 + 20},           // doubled pair
      {"4k3/4p3/4p3/8/8/8/8/4K3 w - -", 38 + 38 - 40 - 20},            // the black twin
      {"4k3/8/8/8/4P3/4P3/4P3/4K3 w - -", 3 * (-18 - 20) + 60 + 40 + 20},  // every doubled pawn pays
      {"4k3/8/8/8/3P4/4P3/8/4K3 w - -", 60 - 8 + 40},                   // e3 backward, d4 not
      {"4k3/8/8/8/8/3PP3/8/4K3 w - -", 40 + 40},                         // level neighbours: not backward
      {"4k3/8/8/3pP3/8/8/8/4K3 w - -", -20 + 80 + 20 - 60},             // level pawns do not stop each other
      {"4k3/8/8/4p3/4P3/8/8/4K3 w - -", 0},                             // blocked on the file
      {"4k3/8/3p4/8/4P3/8/8/4K3 w - -", 0},                             // stopped from a neighbour file
      {"4k3/8/4P3/3p4/8/8/8/4K3 w - -", -20 + 100 + 20 - 60},           // a pawn behind does not stop
      {"4k3/pppppppp/8/8/8/8/PPPPPPPP/4K3 w - -", 0},
      {"4k3/8/8/8/8/8/8/4K3 w - -", 0},
  };
  for (const StructureCase& c : cases) {
    Table t = Position(c.fen);
    PawnHashEntry e;
    // A direct build writes only the local entry and leaves the global table alone.
    BuildPawnEntry(t, e);
    EXPECT_EQ(e.score, c.score) << c.fen;
    EXPECT_EQ(e.key, t.pawn_hash) << c.fen;
  }
}

TEST_F(PawnHash, FileFactsOfAnEntry) {
  Table t = Position("4k3/p4p2/5p2/8/8/1P6/PP6/4K3 w - -");
  PawnHashEntry e;
  BuildPawnEntry(t, e);
  // Index 0 and 9 are border files, and a is 1. Rows count from the eighth rank, so a2 is row 6.
  // White's rearmost is its largest row: b2 and b3 give 6. Black's is its smallest: f7 and f6 give
  // 1. An empty file holds -1 for White and 8 for Black, one step past either end.
  const int32_t white_on_file[10] = {0, 1, 2, 0, 0, 0, 0, 0, 0, 0};
  const int32_t black_on_file[10] = {0, 1, 0, 0, 0, 0, 2, 0, 0, 0};
  const int32_t white_rearmost[10] = {-1, 6, 6, -1, -1, -1, -1, -1, -1, -1};
  const int32_t black_rearmost[10] = {8, 1, 8, 8, 8, 8, 1, 8, 8, 8};
  for (int f = 0; f < 10; ++f) {
    EXPECT_EQ(e.white_on_file[f], white_on_file[f]) << f;
    EXPECT_EQ(e.black_on_file[f], black_on_file[f]) << f;
    EXPECT_EQ(e.white_rearmost[f], white_rearmost[f]) << f;
    EXPECT_EQ(e.black_rearmost[f], black_rearmost[f]) << f;
  }
}

// With no pawns the key is 0, so the slot is 0. ForceMiss stores key 1 there, which makes the
// probe rebuild an empty entry.
TEST_F(PawnHash, PositionWithoutPawnsUsesSlotZeroAndScoresNothing) {
  Table t = Position("r3k3/8/8/8/8/8/8/4K2R w - -");
  EXPECT_EQ(t.pawn_hash, 0u);
  ForceMiss(t);
  const PawnHashEntry& e = ProbePawnHash(t);
  EXPECT_EQ(&e, &pawn_hash_table[0]);
  EXPECT_EQ(e.score, 0);
  for (int f = 0; f < 10; ++f) {
    EXPECT_EQ(e.white_on_file[f], 0);
    EXPECT_EQ(e.black_on_file[f], 0);
  }
}

TEST_F(PawnHash, ProbeFindsTheSlotOfTheKeyAndRebuildsOnlyOnAMiss) {
  Table t = Position("4k3/8/8/8/4P3/8/8/4K3 w - -");
  ForceMiss(t);
  const PawnHashEntry& e = ProbePawnHash(t);
  // The slot is the key modulo 12483, the same index PawnHashSlot gives.
  EXPECT_EQ(&e, &pawn_hash_table[t.pawn_hash % 12483u]);
  EXPECT_EQ(e.key, t.pawn_hash);
  EXPECT_EQ(e.score, 40);

  // A matching key is trusted as it stands.
  pawn_hash_table[PawnHashSlot(t.pawn_hash)].score = 777;
  // On a hit the stored score of 777 comes back without any rebuild; after a forced miss the
  // rebuild restores 40.
  EXPECT_EQ(ProbePawnHash(t).score, 777);
  ForceMiss(t);
  EXPECT_EQ(ProbePawnHash(t).score, 40);
}

TEST_F(PawnHash, TwoKeysOfOneSlotReplaceEachOther) {
  Table a = Position("4k3/8/8/8/4P3/8/8/4K3 w - -");
  Table b = Position("4k3/8/8/8/8/4P3/4P3/4K3 w - -");
  // 5000 and 5000+12483 fall in the same slot. Each probe of the other key evicts the entry, so
  // the final probe of a rebuilds it with a's key.
  a.pawn_hash = 5000u;
  b.pawn_hash = 5000u + 12483u;
  EXPECT_EQ(ProbePawnHash(a).score, 40);
  const PawnHashEntry& shared = ProbePawnHash(b);
  EXPECT_EQ(&shared, &pawn_hash_table[5000]);
  EXPECT_EQ(shared.key, b.pawn_hash);
  EXPECT_EQ(shared.score, -16);
  EXPECT_EQ(ProbePawnHash(a).score, 40);
  EXPECT_EQ(pawn_hash_table[5000].key, 5000u);
}

TEST_F(PawnHash, EvaluationIsTheSameOnAHitAndOnAMiss) {
  const char* const fens[] = {
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
      "r1bq1rk1/pp2ppbp/2np1np1/8/3NP3/2N1BP2/PPPQ2PP/R3KB1R w KQ -",
      "8/5pk1/6p1/2p5/1pP1P3/1P3K2/8/8 b - -",
      "4k3/1p3ppp/p7/P2P4/8/6P1/5P1P/4K3 w - -",
  };
  for (const char* fen : fens) {
    Table t = Position(fen);
    PawnHashEntry fresh;
    BuildPawnEntry(t, fresh);
    ForceMiss(t);
    // This evaluation misses and rebuilds the slot. The bytewise compare then shows the rebuild
    // equals a direct build, and the second evaluation, now a hit, must match.
    const int32_t on_miss = t.Evaluate(-60000001, 60000001);
    const PawnHashEntry& stored = ProbePawnHash(t);
    EXPECT_EQ(std::memcmp(&stored, &fresh, sizeof fresh), 0) << fen;
    EXPECT_EQ(t.Evaluate(-60000001, 60000001), on_miss) << fen;
  }
}

}  // namespace
