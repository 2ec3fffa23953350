// Class descriptors. A material class is named "k", its first side's men,
// "k", the other side's men, strongest first ("kqkr"); the side named first
// is the class's White whatever colour its men have on the board. Ids run
// through the groups kXk, kXkY, kXYk, kXYkZ, kXYZk in turn (TB_FIRST_*);
// id 0, "kk", has no tables.
//
// Each descriptor holds, per table (side 0 has the class's White on move,
// file ".nbw"; side 1 its Black, ".nbb"): the index function, the
// length in bytes the file must have (one byte per position), and once a
// file is registered its path, open file, compressed-file record and cache
// chain heads. id, index_fn, name and length come initialised; the rest
// starts null.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <type_traits>

#include "tablebase/index/piece_map.h"

struct TbCompInfo;
struct TbCacheBlock;

constexpr int32_t TB_CLASSES = 146;
constexpr int32_t TB_SIDES = 2;
constexpr int32_t TB_NAME_SIZE = 8;

// First id of each group of classes.
constexpr int32_t TB_FIRST_KXK = 1;
constexpr int32_t TB_FIRST_KXKY = 6;
constexpr int32_t TB_FIRST_KXYK = 21;
constexpr int32_t TB_FIRST_KXYKZ = 36;
constexpr int32_t TB_FIRST_KXYZK = 111;

struct TbDescriptor {
  int32_t id;
  TbIndexFn index_fn[TB_SIDES];
  char name[TB_NAME_SIZE];
  int32_t length[TB_SIDES];
  char* path[TB_SIDES];
  std::FILE* file[TB_SIDES];
  TbCompInfo* comp_info[TB_SIDES];
  TbCacheBlock** buckets[TB_SIDES];
};
static_assert(std::is_standard_layout_v<TbDescriptor> && std::is_trivially_copyable_v<TbDescriptor>,
              "a descriptor is plain data");
static_assert(offsetof(TbDescriptor, id) == 0 && offsetof(TbDescriptor, index_fn) < offsetof(TbDescriptor, name) &&
                  offsetof(TbDescriptor, name) < offsetof(TbDescriptor, length) &&
                  offsetof(TbDescriptor, length) < offsetof(TbDescriptor, path) &&
                  offsetof(TbDescriptor, path) < offsetof(TbDescriptor, file) &&
                  offsetof(TbDescriptor, file) < offsetof(TbDescriptor, comp_info) &&
                  offsetof(TbDescriptor, comp_info) < offsetof(TbDescriptor, buckets),
              "fields in their documented order");
static_assert(sizeof(TbDescriptor) == (sizeof(void*) == 8 ? 104 : 60), "no padding beyond pointer alignment");

extern TbDescriptor tb_descriptors[TB_CLASSES];
