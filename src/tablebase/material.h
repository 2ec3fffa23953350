// Material lookup. A signature counts the men beside the kings, pawn to
// queen, White's first and then Black's; a class's own signature puts the
// side its name lists first in White's place.
//
// The tree branches on one count of the signature per level. A node's range
// is how many men may still be counted at and below it (TB_TREE_MEN less
// those counted above), and it has an entry for each count up to its range,
// so every signature within TB_TREE_MEN men has a path. The last level's
// entries are signed class ids (0: none), the others child nodes. Each class
// goes in twice, +id under its own signature and -id under the colours
// swapped; a symmetric class stores both at one leaf, and -id, written
// second, stays.
#pragma once
#include <cstdint>

#include "board/table.h"
#include "tablebase/descriptors.h"

constexpr int32_t TB_SIGNATURE_PLACES = 10;
constexpr int32_t TB_SIDE_PLACES = 5;
constexpr int32_t TB_TREE_MEN = TB_MAX_MEN_BESIDE_KINGS;

// Counts of the position last passed to TbCountMaterial, and the signed
// class id of the search's last lookup.
extern int32_t tb_counters[TB_SIGNATURE_PLACES];
extern int32_t tb_class;

struct TbMaterialNode;
union TbMaterialEntry {
  TbMaterialNode* child;
  int32_t id;
};
struct TbMaterialNode {
  int32_t range;
  TbMaterialEntry* entries;  // range + 1 of them
};
static_assert(sizeof(TbMaterialEntry) == sizeof(void*), "an entry is one pointer wide");

extern TbMaterialNode tb_material_root;

void TbCountMaterial(const int32_t board[MAILBOX_CELLS]);
// The same counts from a Table's bitboards, without visiting the cells.
void TbCountMaterial(const Table& t);
// Signed class id of the material, 0 when no class of it is registered or
// the counts do not fit the tree.
int32_t TbFindClass(const int32_t signature[TB_SIGNATURE_PLACES]);

void TbBuildMaterialTree();
TbMaterialNode* TbNewTreeNode(int32_t range, int32_t levels_below);
bool TbRegisterClass(const TbDescriptor& d);
bool TbTreeStore(int32_t id, const int32_t signature[TB_SIGNATURE_PLACES]);

void TbParseClassName(int32_t signature[TB_SIGNATURE_PLACES], const char* name);
// Counts one side's letters up to the next "k" or the end; returns where it
// stopped.
const char* TbParseSide(int32_t counts[TB_SIDE_PLACES], const char* p);
