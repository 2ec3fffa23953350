/*
 * Builds and searches the material tree. TbBuildMaterialTree hangs nodes from the static root.
 * TbRegisterClass parses a class name into a signature and writes the class id at two leaves.
 * TbFindClass walks a signature, such as tb_counters after TbCountMaterial, down to its signed id.
 * The tree must be built before any store or lookup: until then the root's first child is null, so
 * stores fail and lookups give 0.
 */
#include "tablebase/material.h"

#include <new>

#include "board/pieces.h"
#include "board/squares.h"
#include "tablebase/index/alloc.h"

int32_t tb_counters[TB_SIGNATURE_PLACES];
int32_t tb_class;

namespace {

constexpr int32_t LAST_LEVEL = TB_SIGNATURE_PLACES - 1;

TbMaterialEntry root_entries[TB_TREE_MEN + 1];

// Walks the signature down to its leaf; null while the tree is unbuilt or
// when some count lies outside its node's range.
TbMaterialEntry* Leaf(const int32_t signature[TB_SIGNATURE_PLACES]) {
  const TbMaterialNode* node = &tb_material_root;
  // The root's entries always exist, so a null first child is the only sign that the tree is
  // unbuilt.
  if (node->entries[0].child == nullptr) return nullptr;
  for (int32_t level = 0;; ++level) {
    const int32_t count = signature[level];
    // Example with TB_TREE_MEN 3: pawns 1 leads to a node of range 2, then knights 2 leads to a
    // node of range 0. From there, any later count above 0 returns null.
    if (count < 0 || count > node->range) return nullptr;
    if (level == LAST_LEVEL) return &node->entries[count];
    node = node->entries[count].child;
  }
}

}  // namespace

TbMaterialNode tb_material_root = {TB_TREE_MEN, root_entries};

void TbCountMaterial(const int32_t board[MAILBOX_CELLS]) {
  for (int32_t& c : tb_counters) c = 0;
  for (int32_t cell = 0; cell < MAILBOX_CELLS; ++cell) {
    const ManFacts& m = FactsOf(board[cell]);
    // The code check stops cells whose value is not a man's code from counting. Kings are skipped
    // because a signature counts only the men beside them.
    if (m.kind < MAN_KING && m.code == board[cell]) ++tb_counters[m.colour * TB_SIDE_PLACES + m.kind];
  }
}

void TbCountMaterial(const Table& t) {
  for (const ManFacts& m : man_facts)
    if (m.board != nullptr) tb_counters[m.colour * TB_SIDE_PLACES + m.kind] = PopCount(t.*m.board);
}

int32_t TbFindClass(const int32_t signature[TB_SIGNATURE_PLACES]) {
  const TbMaterialEntry* leaf = Leaf(signature);
  return leaf != nullptr ? leaf->id : 0;
}

TbMaterialNode* TbNewTreeNode(int32_t range, int32_t levels_below) {
  const int32_t entries = range >= 0 ? range + 1 : 0;
  void* block = TbAlloc(static_cast<int32_t>(sizeof(TbMaterialNode) + entries * sizeof(TbMaterialEntry)));
  // The node and its entries share one block, with the entries starting right after the node. A
  // range of 2 therefore takes one allocation for the node plus three entries.
  auto* first = reinterpret_cast<TbMaterialEntry*>(static_cast<TbMaterialNode*>(block) + 1);
  TbMaterialNode* node = new (block) TbMaterialNode{range, first};
  for (int32_t i = 0; i < entries; ++i) {
    TbMaterialEntry entry;
    if (levels_below > 0)
      entry.child = TbNewTreeNode(range - i, levels_below - 1);
    else
      entry.id = 0;
    new (&first[i]) TbMaterialEntry(entry);
  }
  return node;
}

void TbBuildMaterialTree() {
  if (tb_material_root.entries[0].child != nullptr) return;
  // The root's own level is the first, so its children get LAST_LEVEL - 1 levels below them.
  for (int32_t i = 0; i <= TB_TREE_MEN; ++i) root_entries[i].child = TbNewTreeNode(TB_TREE_MEN - i, LAST_LEVEL - 1);
}

bool TbTreeStore(int32_t id, const int32_t signature[TB_SIGNATURE_PLACES]) {
  TbMaterialEntry* leaf = Leaf(signature);
  if (leaf == nullptr) return false;
  leaf->id = id;
  return true;
}

bool TbRegisterClass(const TbDescriptor& d) {
  int32_t signature[TB_SIGNATURE_PLACES];
  TbParseClassName(signature, d.name);
  if (!TbTreeStore(d.id, signature)) return false;
  int32_t swapped[TB_SIGNATURE_PLACES];
  for (int32_t i = 0; i < TB_SIDE_PLACES; ++i) {
    swapped[i] = signature[i + TB_SIDE_PLACES];
    swapped[i + TB_SIDE_PLACES] = signature[i];
  }
  return TbTreeStore(-d.id, swapped);
}

const char* TbParseSide(int32_t counts[TB_SIDE_PLACES], const char* p) {
  for (int32_t i = 0; i < TB_SIDE_PLACES; ++i) counts[i] = 0;
  for (; *p != '\0' && *p != 'k'; ++p) {
    switch (*p) {
      case 'n': ++counts[1]; break;
      case 'b': ++counts[2]; break;
      case 'r': ++counts[3]; break;
      case 'q': ++counts[4]; break;
      // Any letter other than n, b, r or q counts as a pawn, including 'p'.
      default: ++counts[0]; break;
    }
  }
  return p;
}

void TbParseClassName(int32_t signature[TB_SIGNATURE_PLACES], const char* name) {
  // A name cut short stops at its end instead of reading past it.
  const char* p = *name != '\0' ? name + 1 : name;
  p = TbParseSide(signature, p);
  // This skips the 'k' where the first side stopped. For kqkr, the first side gets queen 1 and the
  // second, read from "r", gets rook 1.
  TbParseSide(signature + TB_SIDE_PLACES, *p != '\0' ? p + 1 : p);
}
