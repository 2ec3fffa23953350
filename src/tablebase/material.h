// Material lookup. A signature is ten counts of non-king men: pawns,
// knights, bishops, rooks, queens of White, then the same of Black; a
// class's own signature counts its White's men first.
//
// The material tree has one level per place of the signature. A node holds
// its range r and r + 1 entries indexed by the count at its level; r is 3
// less the men counted above it, so the tree holds every signature of up to
// three non-king men. Entries of the last level are signed class ids (0:
// none), the others child nodes. A class is entered under its own
// signature (+id) and the colour-swapped one (-id); a class that is its own
// mirror image thus ends up with -id.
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

void TbCountMaterial(const int32_t board[120]);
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
