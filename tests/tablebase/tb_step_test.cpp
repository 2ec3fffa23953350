// The search's use of the tables, on set-up positions with planted tables:
// a node of a registered class and side answers with the probe's value and
// stores nothing; other nodes (the other side's table only, six men, no
// tables, no cache, set-ups no table numbers, entries past a table's end)
// are searched as without tables.
#include <cctype>
#include <string>
#include <vector>

#include "board/keys.h"
#include "board/table.h"
#include "search/driver.h"
#include "search/search_support.h"
#include "search/tb_step.h"
#include "search/tt.h"
#include "support/position_support.h"
#include "support/tb_files.h"
#include "tablebase/cache.h"
#include "tablebase/material.h"
#include "tablebase/tablebase.h"
#include "tablebase/tb_sandbox.h"
#include "tablebase/tb_support.h"

namespace {

using tbfiles::ClassOf;
using tbfiles::IndexOf;
using tbfiles::PlantByte;

struct Outcome {
  int32_t score;
  std::string best;
  u32 nodes;
  bool operator==(const Outcome& o) const { return score == o.score && best == o.best && nodes == o.nodes; }
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  return out << o.best << " " << o.score << " (" << o.nodes << " nodes)";
}

// FEN of a board given as 64 letters or dots, a1 first.
std::string FenOf(const std::string& board, char side) { return FenOfCells(board.c_str(), '.', side); }

// The position after a move given as text, with its keys.
Table After(const Table& t, const std::string& move) {
  MoveList legal;
  LegalRoots(t, legal);
  const Move* m = FindMove(legal, move);
  EXPECT_NE(m, nullptr) << move;
  Table child = t;
  if (m == nullptr) return child;
  child.DoMove(m->posFrom, m->posTo, m->posInfo);
  child.side ^= 1;
  child.hash_lock = ComputeHashLock(child);
  child.hash_index = ComputeHashIndex(child);
  return child;
}

bool InTranspositionTable(const Table& t) {
  const HashEntry& e = HashSlot(t.hash_index);
  return e.lock == t.hash_lock && e.side == t.side && e.age == hash_age;
}

// Every index function of the classes of three and four men replaced by one
// that counts its calls.
int spy_calls = 0;
uint32_t SpyIndex(TbPieceMap&, TbPieceMap&, int32_t, int32_t) {
  ++spy_calls;
  return 0;
}

class TablebaseStep : public TablebaseSandbox {
 protected:
  // Both tables of each class, sparse, registered, with a cache.
  void Tables(std::initializer_list<const char*> names, int32_t men) {
    for (const char* name : names)
      for (int32_t side = 0; side < TB_SIDES; ++side) ASSERT_FALSE(Table(name, side).empty()) << name;
    ASSERT_EQ(Register(dir_.Path()), men);
    GiveCacheChunks(64);
  }
  std::string FileOf(const char* name, int32_t side) { return dir_ / tbfiles::TableFileName(ClassOf(name), side); }

  static Outcome Search(const char* fen, int32_t depth) {
    ::Table t;
    EXPECT_TRUE(SetFen(t, fen)) << fen;
    ResetSearchState();
    MoveList roots;
    const FixedDepthResult r = SearchFixedDepth(t, depth, roots);
    return Outcome{r.score, MoveText(r.best), r.nodes};
  }
  // The same search with no table registered.
  Outcome SearchWithoutTables(const char* fen, int32_t depth) {
    const int32_t men = tb_men;
    tb_men = 0;
    const Outcome o = Search(fen, depth);
    tb_men = men;
    return o;
  }
};

// Two root moves lead to positions whose table entries say the opponent
// loses (the longer loss scoring lower for it); every other child is a draw
// in the sparse tables. The root takes the better loss for the opponent, with
// its value: the child's probe came back as the child's score.
TEST_F(TablebaseStep, TheProbesValueIsTheNodesScore) {
  struct Planted {
    const char* move;
    int8_t stored;
  };
  struct Case {
    const char* what;
    const char* fen;
    const char* table;
    int32_t table_side;    // of the children's table
    bool colours_reversed;  // the class's White is Black on the board
    Planted plants[2];
    const char* best;
    int32_t score;
  } cases[] = {
      {"krk", "8/8/8/4k3/8/8/8/R3K3 w - -", "krk", 1, false, {{"a1a4", -10}, {"e1f2", -20}}, "e1f2", 32660},
      {"krk, Black's rook, Black to move", "r3k3/8/8/8/4K3/8/8/8 b - -", "krk", 1, true,
       {{"a8a5", -10}, {"e8f7", -20}}, "e8f7", 32660},
      {"kpk, Black's pawn", "8/8/8/8/8/4k3/4p3/K7 w - -", "kpk", 0, true, {{"a1a2", -10}, {"a1b2", -20}}, "a1b2",
       32660},
      {"kqkr", "3k4/8/8/8/8/8/7r/3QK3 w - -", "kqkr", 1, false, {{"d1g4", -20}, {"d1a4", -10}}, "d1g4", 32660},
      {"kqkr, Black's queen", "3qk3/8/8/8/8/8/8/R3K3 w - -", "kqkr", 0, true, {{"a1a4", -10}, {"a1a2", -126}},
       "a1a2", 32766},
      {"kpkp, its own mirror", "8/8/4k3/4p3/8/8/4P3/4K3 w - -", "kpkp", 0, true, {{"e2e3", -10}, {"e2e4", -1}},
       "e2e3", 32650},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TablebaseSandbox::TearDown();
    TablebaseSandbox::SetUp();
    const int32_t cls = ClassOf(c.table);
    Tables({c.table}, cls >= TB_FIRST_KXKY ? 4 : 3);
    ::Table root;
    ASSERT_TRUE(SetFen(root, c.fen));
    for (const Planted& p : c.plants)
      ASSERT_TRUE(PlantByte(FileOf(c.table, c.table_side),
                            IndexOf(After(root, p.move), cls, c.table_side, c.colours_reversed), p.stored));
    for (int32_t depth : {2, 3}) {
      const Outcome o = Search(c.fen, depth);
      EXPECT_EQ(o.best, c.best) << "depth " << depth;
      EXPECT_EQ(o.score, c.score) << "depth " << depth;
      for (const Planted& p : c.plants) EXPECT_FALSE(InTranspositionTable(After(root, p.move))) << p.move;
    }
  }
}

// With only the White-to-move table of krk, the Black-to-move children are
// searched: the outcome is the one without tables, although every entry of
// the missing table's other side would have said "draw".
TEST_F(TablebaseStep, OnlyTheOtherSidesTableMeansTheNodeIsSearched) {
  const char* fen = "8/8/8/4k3/8/8/8/R3K3 w - -";
  ASSERT_FALSE(Table("krk", 0).empty());
  ASSERT_EQ(Register(dir_.Path()), 3);
  GiveCacheChunks(64);
  const Outcome searched = Search(fen, 2);
  EXPECT_EQ(searched, SearchWithoutTables(fen, 2));
  EXPECT_GT(searched.score, 100);
  EXPECT_LT(searched.score, TB_WIN_BASE);
  // With the Black-to-move table as well, every child is a draw.
  ASSERT_FALSE(Table("krk", 1).empty());
  ASSERT_EQ(Register(dir_.Path()), 3);
  GiveCacheChunks(64);
  EXPECT_EQ(Search(fen, 2).score, 0);
}

// The step leaves its material count in tb_counters, so a count still
// holding what the test wrote shows that no node reached the step.
TEST_F(TablebaseStep, SixMenNeverReachTheStepAndFiveDo) {
  Tables({"krk", "krkn"}, 4);
  const int32_t UNTOUCHED = 77;
  struct Case {
    const char* fen;
    bool reaches_step;
  } cases[] = {
      {"7k/8/8/p3p3/P3P3/8/8/7K w - -", false},  // no capture within the search's reach
      {"7k/8/8/p3p3/P7/8/8/7K w - -", true},
      {"7k/8/8/4p3/P7/8/8/7K w - -", true},
  };
  for (const Case& c : cases) {
    for (int32_t& count : tb_counters) count = UNTOUCHED;
    Search(c.fen, 3);
    EXPECT_EQ(tb_counters[0] != UNTOUCHED, c.reaches_step) << c.fen;
  }
}

TEST_F(TablebaseStep, WithoutTablebaseMenOrWithoutACacheNodesAreSearched) {
  const char* fen = "8/8/8/4k3/8/8/8/R3K3 w - -";
  Tables({"krk"}, 3);
  const Outcome with_tables = Search(fen, 3);
  EXPECT_EQ(with_tables.score, 0);  // every entry a draw
  // tb_men 0: the registered tables are never looked at.
  tb_men = 0;
  for (int32_t& count : tb_counters) count = 77;
  const Outcome without_men = Search(fen, 3);
  EXPECT_EQ(tb_counters[0], 77);
  EXPECT_GT(without_men.score, 100);
  // No cache: every probe gives "no value", and the node is searched.
  tb_men = 3;
  TbSetCache(nullptr, 0);
  EXPECT_EQ(Search(fen, 3), without_men);
}

// Set-ups that edit mode can make but that no table numbers never reach an
// index function: they are searched.
TEST_F(TablebaseStep, SetUpsNoTableNumbersNeverReachAnIndexFunction) {
  Tables({"krk", "kpk", "kqkr"}, 4);
  for (int32_t cls = TB_FIRST_KXK; cls < TB_FIRST_KXYKZ; ++cls)
    for (int32_t side = 0; side < TB_SIDES; ++side) tb_descriptors[cls].index_fn[side] = SpyIndex;
  struct Case {
    const char* what;
    const char* fen;
    bool indexed;
  } cases[] = {
      {"krk", "8/8/8/4k3/8/8/8/R3K3 w - -", true},
      {"kpk, Black's pawn", "8/8/8/4k3/4p3/8/8/4K3 b - -", true},
      {"kqkr", "8/8/8/4k3/3r4/8/8/Q3K3 b - -", true},
      {"no white king", "8/8/8/4k3/8/8/8/R7 w - -", false},
      {"no black king", "8/8/8/8/8/8/8/R3K3 b - -", false},
      {"no king at all", "8/8/8/8/8/8/8/R7 w - -", false},
      {"two white kings", "8/8/8/4k3/8/8/8/R3K2K w - -", false},
      {"two white kings, no black one", "8/8/8/8/8/8/8/R3K2K w - -", false},
      {"two black kings", "k7/8/8/4k3/8/8/8/R3K3 b - -", false},
      {"white pawn on the last rank", "4P3/8/8/4k3/8/8/8/4K3 w - -", false},
      {"white pawn on the first rank", "8/8/8/4k3/8/8/8/P3K3 b - -", false},
      {"black pawn on the last rank", "4k3/8/8/8/8/8/8/p3K3 b - -", false},
      {"black pawn on the first rank", "p3k3/8/8/8/8/8/8/4K3 w - -", false},
      {"queen and a pawn on the first rank", "4k3/8/8/8/8/8/8/P2QK3 w - -", false},
  };
  for (const Case& c : cases) {
    ::Table t;
    ASSERT_TRUE(SetFen(t, c.fen)) << c.what;
    spy_calls = 0;
    int32_t value = 12345;
    EXPECT_EQ(TablebaseValue(t, value), c.indexed) << c.what;
    EXPECT_EQ(spy_calls, c.indexed ? 1 : 0) << c.what;
    EXPECT_EQ(value, c.indexed ? 0 : 12345) << c.what;
  }
}

// The set-ups above, searched with the engine's own index functions: the
// search runs and answers with a move where there is one.
TEST_F(TablebaseStep, SetUpsNoTableNumbersAreSearchedSoundly) {
  Tables({"krk", "kpk", "kqk"}, 3);
  for (const char* fen : {"8/8/8/4k3/8/8/8/R7 w - -", "8/8/8/8/8/8/8/R3K3 w - -", "8/8/8/4k3/8/8/8/R3K2K w - -",
                          "k7/8/8/4k3/8/8/8/R3K3 w - -", "4P3/8/8/4k3/8/8/8/4K3 w - -",
                          "8/8/8/4k3/8/8/8/P3K3 w - -", "4k3/8/8/8/8/8/8/p3K3 b - -", "p3k3/8/8/8/8/8/8/4K3 b - -"}) {
    const Outcome o = Search(fen, 4);
    EXPECT_FALSE(o.best.empty()) << fen;
    EXPECT_LT(o.score, TB_WIN_BASE) << fen;
  }
}

// Only positions that cannot arise (here: the side not to move in check)
// have indices at or beyond a shortened table's end. Such an entry reads as
// "no value" and the node is searched, even when the one chunk buffer of the
// cache still holds another table's byte where the entry would be.
TEST_F(TablebaseStep, AnIndexPastTheTablesEndIsSearched) {
  Tables({"krk", "kqk", "kbk", "knk", "krkn"}, 4);
  struct Found {
    int32_t cls = 0, king = 0, man = 0, other_king = 0;
    uint32_t index = 0;
  } found;
  for (const char* name : {"krk", "kqk", "kbk", "knk"}) {
    const int32_t cls = ClassOf(name);
    for (int32_t k = 0; k < 64 && found.cls == 0; ++k)
      for (int32_t m = 0; m < 64 && found.cls == 0; ++m)
        for (int32_t o = 0; o < 64 && found.cls == 0; ++o) {
          if (k == m || k == o || m == o || tbtest::Touching(k, o)) continue;
          TbPieceMap first = {}, second = {};
          first[tbtest::CellOf(k)] = TB_KING;
          first[tbtest::CellOf(m)] = tbtest::ClassMenFromName(name).white[0];
          second[tbtest::CellOf(o)] = TB_KING;
          const uint32_t index = tb_descriptors[cls].index_fn[0](first, second, TB_NO_EP, 0);
          if (index >= static_cast<uint32_t>(tb_descriptors[cls].length[0])) found = {cls, k, m, o, index};
        }
  }
  ASSERT_NE(found.cls, 0) << "no white-to-move table of three men has an index past its end";
  const char* name = tb_descriptors[found.cls].name;
  std::string board(64, '.');
  board[found.king] = 'K';
  board[found.man] = static_cast<char>(std::toupper(name[1]));
  board[found.other_king] = 'k';
  ::Table t;
  ASSERT_TRUE(SetFen(t, FenOf(board, 'w'))) << FenOf(board, 'w');
  EXPECT_EQ(IndexOf(t, found.cls, 0, false), found.index);

  // The one chunk buffer first holds krkn's chunk, with a byte where the
  // entry would lie in its own chunk.
  GiveCacheChunks(1);
  const int32_t offset = static_cast<int32_t>(found.index % TB_CHUNK);
  ASSERT_TRUE(PlantByte(FileOf("krkn", 0), offset, 9));
  ASSERT_EQ(TbReadEntry(ClassOf("krkn"), 0, offset), 9);
  int32_t value = 12345;
  EXPECT_FALSE(TablebaseValue(t, value)) << FenOf(board, 'w') << " index " << found.index;
  EXPECT_EQ(value, 12345);
  EXPECT_EQ(TbReadEntry(found.cls, 0, static_cast<int32_t>(found.index)), 127);
  // The table stays on: its entries before the end still answer.
  EXPECT_NE(tb_descriptors[found.cls].path[0], nullptr);
}

}  // namespace
