/*
 * Finds each class and side's table file along the directory list and checks its length against
 * the descriptor. It then registers the class in the material tree and stores the path and empty
 * cache chains in the descriptor. TbInit first closes files and forgets earlier registrations,
 * then tries every class and side in each directory in turn. TbRegisterFile returns at once for a
 * side already registered, so the earliest directory wins. The decoder is allocated after the
 * whole list, and only if some compressed file was opened.
 */
#include "tablebase/registration.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/output.h"
#include "base/platform_files.h"
#include "tablebase/cache.h"
#include "tablebase/compressed_registration.h"
#include "tablebase/index/alloc.h"
#include "tablebase/index/enumeration.h"
#include "tablebase/material.h"

namespace {

[[noreturn]] void Fatal(const char* format, const char* path) {
  PrintUnlogged(format, path);
  std::exit(1);
}

// The plain name of a class and side in a directory, joined with "/".
bool PlainPath(char (&path)[TB_PATH_SIZE], const char* dir, const char* name, int32_t side) {
  const char* suffix = side == 0 ? ".nbw" : ".nbb";
  const int n = dir[0] ? std::snprintf(path, sizeof path, "%s/%s%s", dir, name, suffix)
                       : std::snprintf(path, sizeof path, "%s%s", name, suffix);
  // snprintf returns the length it would have written, so a path cut short by the buffer is
  // refused.
  return n > 0 && n < TB_PATH_SIZE;
}

// Its compressed names: ".emd" behind it, then that name less its eighth
// character from the end (kqkr.nbw.emd becomes kqkrnbw.emd).
bool CompressedPath(char (&path)[TB_PATH_SIZE], bool short_form) {
  const size_t n = std::strlen(path);
  if (!short_form) {
    if (n + 4 >= TB_PATH_SIZE) return false;
    std::memcpy(path + n, ".emd", 5);
    return true;
  }
  if (n < 8) return false;
  // This shortens the ".emd" name already built. For kqkr.nbw.emd, n - 8 is the '.' before nbw;
  // moving the last seven characters and the terminator onto it gives kqkrnbw.emd.
  std::memmove(path + n - 8, path + n - 7, 8);
  return true;
}

// The number of men of a class id, kings included.
int32_t MenInClass(int32_t cls) {
  // The highest class id registered decides the men count, through the thresholds where each
  // size's ids begin.
  if (cls >= TB_FIRST_KXYKZ) return 5;
  if (cls >= TB_FIRST_KXKY) return 4;
  return cls >= TB_FIRST_KXK ? 3 : 0;
}

void ForgetRegistrations() {
  // Id 0 stands for no class, so it is skipped.
  for (int32_t cls = 1; cls < TB_CLASSES; ++cls)
    for (int32_t side = 0; side < TB_SIDES; ++side) {
      TbDescriptor& d = tb_descriptors[cls];
      std::free(d.buckets[side]);
      std::free(d.path[side]);
      TbFreeCompInfo(d.comp_info[side]);
      d.buckets[side] = nullptr;
      d.path[side] = nullptr;
      d.comp_info[side] = nullptr;
    }
  TbFreeDecoder();
}

}  // namespace

int32_t TbRegisterFile(const char* dir, int32_t cls, int32_t side) {
  TbDescriptor& d = tb_descriptors[cls];
  if (d.path[side] != nullptr) return 1;
  // A class without its index function is never probed, so never registered.
  if (d.index_fn[side] == nullptr) return 0;

  char path[TB_PATH_SIZE];
  if (!PlainPath(path, dir, d.name, side)) return 0;
  std::FILE* f = platform::OpenRegularFile(path);
  bool compressed = false;
  // The long compressed name is tried before the short one, which is cut from that same buffer.
  // The loop stops as soon as a file opens or a name cannot be built.
  for (bool short_form : {false, true}) {
    if (f != nullptr || !CompressedPath(path, short_form)) break;
    f = platform::OpenRegularFile(path);
    compressed = true;
  }
  if (f == nullptr) return 0;

  TbCompInfo* info = nullptr;
  int32_t length = 0;
  if (!compressed) {
    if (std::fseek(f, 0, SEEK_END) != 0) Fatal("*** Seek in %s failed\n", path);
    const long end = std::ftell(f);
    length = end >= 0 && end <= INT32_MAX ? static_cast<int32_t>(end) : -1;
  } else {
    ++tb_compressed_files;
    const CompressedOpen opened = TbOpenCompressed(f, path, info, length);
    // A foreign file counts as absent, but it stays counted in tb_compressed_files.
    if (opened == CompressedOpen::FOREIGN) {
      std::fclose(f);
      return 0;
    }
  }
  // Both forms must give exactly the descriptor's length for this side.
  if (length != d.length[side]) Fatal("*** %s corrupted\n", path);
  std::fclose(f);
  if (!TbRegisterClass(d)) Fatal("*** Unable to register %s\n", path);

  const size_t size = std::strlen(path) + 1;
  // The path is copied because path is a local buffer. Each side then gets TB_CHAINS empty cache
  // chains.
  d.path[side] = static_cast<char*>(TbAlloc(static_cast<int32_t>(size)));
  std::memcpy(d.path[side], path, size);
  d.buckets[side] = static_cast<TbCacheBlock**>(TbAlloc(TB_CHAINS * sizeof(TbCacheBlock*)));
  for (int32_t c = 0; c < TB_CHAINS; ++c) d.buckets[side][c] = nullptr;
  d.comp_info[side] = info;
  return 1;
}

int32_t TbInit(const char* list) {
  TbCloseAllFiles();
  TbBuildEnumerations();
  TbBuildMaterialTree();
  ForgetRegistrations();
  tb_compressed_files = 0;

  int32_t best = 0;
  for (const char* p = list;;) {
    // One item: up to the next separator, cut to the item buffer.
    char item[TB_ITEM_SIZE];
    size_t n = 0;
    // Characters past the buffer are dropped, not kept. p still advances to the separator, so the
    // next item starts in the right place.
    for (; *p && *p != ',' && *p != ';'; ++p)
      if (n + 1 < sizeof item) item[n++] = *p;
    item[n] = 0;
    for (int32_t cls = 1; cls < TB_CLASSES; ++cls)
      for (int32_t side = 0; side < TB_SIDES; ++side)
        if (TbRegisterFile(item, cls, side) == 1 && cls > best) best = cls;
    // An empty list still makes one pass, with an empty item that stands for the current
    // directory.
    if (*p == 0) break;
    ++p;
  }
  if (tb_compressed_files > 0) TbAllocDecoder();
  return MenInClass(best);
}
