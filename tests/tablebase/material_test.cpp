// Material counting, class names and the material tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "board/table.h"
#include "support/position_support.h"
#include "tablebase/descriptors.h"
#include "tablebase/material.h"

namespace {

// Searches the descriptors by name. On a miss it records a failure and returns descriptor 0, so
// the caller can go on.
const TbDescriptor& ClassNamed(const std::string& name) {
  for (const TbDescriptor& d : tb_descriptors)
    if (name == d.name) return d;
  ADD_FAILURE() << "no class " << name;
  return tb_descriptors[0];
}

// Looks up the material of a position; the classes are registered first.
int32_t ClassOf(const char* fen, std::initializer_list<const char*> registered) {
  // A rebuild keeps classes registered earlier, as SecondBuildKeepsTheTree shows, so registrations
  // made by earlier calls stay in the tree.
  TbBuildMaterialTree();
  for (const char* name : registered) EXPECT_TRUE(TbRegisterClass(ClassNamed(name))) << name;
  Table t;
  EXPECT_TRUE(SetFen(t, fen)) << fen;
  // Fills tb_counters, which TbFindClass then reads.
  TbCountMaterial(t.Array);
  return TbFindClass(tb_counters);
}

TEST(TablebaseMaterial, CountsTheMenOfEachKindAndColour) {
  Table t;
  ASSERT_TRUE(SetFen(t, "r1b1k3/pp6/8/8/8/8/PPP5/RN1QKQ2 w - - 0 1"));
  // Each side has the places pawn, knight, bishop, rook and queen, White's five first, and kings
  // are not counted. The FEN has White PPP, N, R, QQ and Black pp, b, r.
  const int32_t expected[TB_SIGNATURE_PLACES] = {3, 1, 0, 1, 2, 2, 0, 1, 1, 0};
  // From the cells and from the bitboards, over stale counts.
  for (bool from_cells : {true, false}) {
    // Every counter starts at 7, so any place the count failed to write would show.
    for (int32_t& c : tb_counters) c = 7;
    // Both overloads are checked, the one reading the cell array and the one taking the whole
    // Table.
    if (from_cells)
      TbCountMaterial(t.Array);
    else
      TbCountMaterial(t);
    for (int32_t i = 0; i < TB_SIGNATURE_PLACES; ++i) EXPECT_EQ(tb_counters[i], expected[i]) << i << " " << from_cells;
  }
}

TEST(TablebaseMaterial, ParsesClassNames) {
  struct Case {
    const char* name;
    int32_t signature[TB_SIGNATURE_PLACES];
  } cases[] = {
      {"kqrkp", {0, 0, 0, 1, 1, 1, 0, 0, 0, 0}},
      {"kk", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"kbnpk", {1, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
      {"kpkq", {1, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"kxkz", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0}},  // any other letter counts as a pawn
      {"k", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    int32_t signature[TB_SIGNATURE_PLACES];
    // The signature starts at 7 so each place must be written, even for "k" and the empty name.
    for (int32_t& s : signature) s = 7;
    TbParseClassName(signature, c.name);
    for (int32_t i = 0; i < TB_SIGNATURE_PLACES; ++i) EXPECT_EQ(signature[i], c.signature[i]) << c.name << " " << i;
  }
  int32_t counts[TB_SIDE_PLACES];
  const char* name = "kqrkp";
  // Parsing starts after a side's king and returns a pointer to the next king letter, or to the
  // end: "qr" stops at name + 3, "p" at name + 5.
  EXPECT_EQ(TbParseSide(counts, name + 1), name + 3);
  EXPECT_EQ(TbParseSide(counts, name + 4), name + 5);
  // The second call overwrote counts, so its pawn place holds the one pawn of "p".
  EXPECT_EQ(counts[0], 1);
}

// The id is positive when the material matches a registered class as given, negative when it
// matches with the colours swapped, and 0 when nothing matches. Symmetric kpkp material still
// comes back negative.
TEST(TablebaseMaterial, ClassIdsBySideOfTheBoard) {
  struct Case {
    const char* what;
    const char* fen;
    std::initializer_list<const char*> registered;
    int32_t id;
  } cases[] = {
      {"white king and pawn", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", {"kpk"}, 1},
      {"black king and pawn", "4k3/4p3/8/8/8/8/8/4K3 w - - 0 1", {"kpk"}, -1},
      {"white rook against black queen", "4k3/4q3/8/8/8/8/4R3/4K3 b - - 0 1", {"kqkr"}, -19},
      {"white queen against black rook", "4k3/4r3/8/8/8/8/4Q3/4K3 b - - 0 1", {"kqkr"}, 19},
      {"a pawn each: the mirror class is stored negative", "4k3/4p3/8/8/8/8/4P3/4K3 w - - 0 1", {"kpkp"}, -6},
      {"bare kings", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", {"kpk"}, 0},
      {"four men besides the kings", "4k3/4pp2/8/8/8/8/4PP2/4K3 w - - 0 1", {"kppkp"}, 0},
      {"three men on one side", "4k3/8/8/8/8/8/3PPP2/4K3 w - - 0 1", {"kpppk"}, 111},
      {"promoted queens count as queens", "4k3/8/8/8/8/8/8/2QQK3 w - - 0 1", {"kqqk"}, 35},
      {"material of no registered class", "4k3/8/8/8/8/8/8/1NN1K3 w - - 0 1", {}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassOf(c.fen, c.registered), c.id) << c.what;
}

TEST(TablebaseMaterial, FindsAClassWhicheverSideRegisteredIt) {
  TbBuildMaterialTree();
  // krnk is registered with its rook and knight on White; the parse of "kkrn" puts them on Black.
  ASSERT_TRUE(TbRegisterClass(ClassNamed("krnk")));
  int32_t signature[TB_SIGNATURE_PLACES];
  TbParseClassName(signature, "krnk");
  EXPECT_EQ(TbFindClass(signature), 28);
  TbParseClassName(signature, "kkrn");
  EXPECT_EQ(TbFindClass(signature), -28);
}

TEST(TablebaseMaterial, TreeRejectsWhatDoesNotFit) {
  TbBuildMaterialTree();
  // Four pawns (two each side) are refused by TbTreeStore and are not found afterwards.
  const int32_t too_many[TB_SIGNATURE_PLACES] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0};
  EXPECT_FALSE(TbTreeStore(36, too_many));
  EXPECT_EQ(TbFindClass(too_many), 0);
  // A negative count is refused as well.
  const int32_t negative[TB_SIGNATURE_PLACES] = {-1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_FALSE(TbTreeStore(1, negative));
  EXPECT_EQ(TbFindClass(negative), 0);
  // Three black queens and nothing else can be stored under id -145 and found again.
  const int32_t all_levels[TB_SIGNATURE_PLACES] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 3};
  EXPECT_TRUE(TbTreeStore(-145, all_levels));
  EXPECT_EQ(TbFindClass(all_levels), -145);
  // The root's range equals TB_TREE_MEN.
  EXPECT_EQ(tb_material_root.range, TB_TREE_MEN);
}

// The first child node of the root keeps its address across a second build, and kbbk, registered
// in between, is still found as 26.
TEST(TablebaseMaterial, SecondBuildKeepsTheTree) {
  TbBuildMaterialTree();
  const TbMaterialNode* first = tb_material_root.entries[0].child;
  ASSERT_TRUE(TbRegisterClass(ClassNamed("kbbk")));
  TbBuildMaterialTree();
  EXPECT_EQ(tb_material_root.entries[0].child, first);
  int32_t signature[TB_SIGNATURE_PLACES];
  TbParseClassName(signature, "kbbk");
  EXPECT_EQ(TbFindClass(signature), 26);
}

TEST(TablebaseMaterial, NodesHoldTheirRange) {
  // With 0 as the second argument, the node's entries 0 to range carry id 0 and no child is
  // checked.
  TbMaterialNode* leafless = TbNewTreeNode(2, 0);
  EXPECT_EQ(leafless->range, 2);
  for (int32_t i = 0; i <= 2; ++i) EXPECT_EQ(leafless->entries[i].id, 0);
  TbMaterialNode* node = TbNewTreeNode(2, 1);
  // With 1, the child under entry i has range 2 - i: 2, 1 and 0.
  for (int32_t i = 0; i <= 2; ++i) EXPECT_EQ(node->entries[i].child->range, 2 - i);
  // Each node is one block with its entries; the tree's own nodes are kept
  // for good, these test nodes are handed back.
  for (int32_t i = 0; i <= 2; ++i) std::free(node->entries[i].child);
  std::free(node);
  std::free(leafless);
}

}  // namespace
