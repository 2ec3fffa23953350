#include "tablebase/cache.h"

#include <cstdio>
#include <cstdlib>

#include "base/platform_files.h"
#include "tablebase/chunk_source.h"

namespace {

// kppkp with Black to move: seven entries the tables hold wrongly, scored
// without a read.
constexpr int32_t KPPKP = 36;
constexpr int32_t KPPKP_FIXED[] = {0x0362BC7C, 0x0362DE44, 0x03637648, 0x03639810,
                                   0x038D4F29, 0x040A2CAB, 0x043C778C};

constexpr int32_t ChainOf(int32_t index) { return (index / TB_CHUNK) % TB_CHAINS; }

// The chunk leaves the LRU list.
void UnlinkLru(TbCacheBlock* b) {
  if (b->lru_newer != nullptr)
    b->lru_newer->lru_older = b->lru_older;
  else
    tb_lru_newest = b->lru_older;
  if (b->lru_older != nullptr)
    b->lru_older->lru_newer = b->lru_newer;
  else
    tb_lru_oldest = b->lru_newer;
  b->lru_older = b->lru_newer = nullptr;
}

void PushNewest(TbCacheBlock* b) {
  b->lru_newer = nullptr;
  b->lru_older = tb_lru_newest;
  if (tb_lru_newest != nullptr) tb_lru_newest->lru_newer = b;
  tb_lru_newest = b;
  if (tb_lru_oldest == nullptr) tb_lru_oldest = b;
}

// The chunk leaves its chain; the head moves on when it was the head.
void UnlinkChain(TbCacheBlock** chain, TbCacheBlock* b) {
  if (b->bucket_prev != nullptr)
    b->bucket_prev->bucket_next = b->bucket_next;
  else
    *chain = b->bucket_next;
  if (b->bucket_next != nullptr) b->bucket_next->bucket_prev = b->bucket_prev;
  b->bucket_next = b->bucket_prev = nullptr;
}

void PushChain(TbCacheBlock** chain, TbCacheBlock* b) {
  b->bucket_prev = nullptr;
  b->bucket_next = *chain;
  if (*chain != nullptr) (*chain)->bucket_prev = b;
  *chain = b;
}

// A record for a new chunk: a free one, else the least recently used one,
// which leaves its own chain.
TbCacheBlock* TakeRecord() {
  TbCacheBlock* b = tb_free_blocks;
  if (b != nullptr) {
    tb_free_blocks = b->lru_older;
    b->lru_older = nullptr;
    return b;
  }
  b = tb_lru_oldest;
  UnlinkLru(b);
  UnlinkChain(&tb_descriptors[b->cls].buckets[b->side][ChainOf(b->first_index)], b);
  return b;
}

void FreeRecord(TbCacheBlock* b) {
  b->lru_newer = nullptr;
  b->lru_older = tb_free_blocks;
  tb_free_blocks = b;
}

// The side's file, opened at its first read and kept open; when an open
// fails every file is closed and the open tried once more. It is read
// without a stream buffer, each chunk straight from the file: a buffer would
// go on giving bytes that a file cut since no longer holds.
std::FILE* OpenTable(TbDescriptor& d, int32_t side) {
  if (d.file[side] != nullptr) return d.file[side];
  d.file[side] = platform::OpenRegularFile(d.path[side]);
  if (d.file[side] == nullptr) {
    TbCloseAllFiles();
    d.file[side] = platform::OpenRegularFile(d.path[side]);
  }
  if (d.file[side] != nullptr) std::setvbuf(d.file[side], nullptr, _IONBF, 0);
  return d.file[side];
}

}  // namespace

int32_t TbSetCache(void* memory, uint32_t bytes) {
  TbCloseAllFiles();
  tb_cache_block_count = 0;
  tb_lru_newest = nullptr;
  if (bytes < 32 || memory == nullptr) return 0;
  tb_cache_memory = memory;
  tb_cache_block_count = static_cast<int32_t>(bytes / TB_CHUNK_COST);
  TbResetCache();
  return 1;
}

void TbResetCache() {
  if (tb_cache_block_count == 0) return;
  TbCloseAllFiles();
  auto* records = static_cast<TbCacheBlock*>(tb_cache_memory);
  auto* buffers = reinterpret_cast<int8_t*>(records + tb_cache_block_count);
  for (int32_t i = 0; i < tb_cache_block_count; ++i) {
    TbCacheBlock& b = records[i];
    b.data = buffers + static_cast<size_t>(i) * TB_CHUNK_BUFFER;
    b.lru_newer = b.bucket_next = b.bucket_prev = nullptr;
    b.lru_older = i + 1 < tb_cache_block_count ? &records[i + 1] : nullptr;
  }
  for (int32_t cls = 1; cls < TB_CLASSES; ++cls)
    for (int32_t side = 0; side < TB_SIDES; ++side)
      if (TbCacheBlock** chains = tb_descriptors[cls].buckets[side])
        for (int32_t c = 0; c < TB_CHAINS; ++c) chains[c] = nullptr;
  tb_lru_oldest = tb_lru_newest = nullptr;
  tb_free_blocks = records;
}

void TbCloseAllFiles() {
  if (tb_cache_block_count == 0) return;
  for (int32_t cls = 1; cls < TB_CLASSES; ++cls)
    for (int32_t side = 0; side < TB_SIDES; ++side) TbCloseFile(cls, side);
}

void TbCloseFile(int32_t cls, int32_t side) {
  TbDescriptor& d = tb_descriptors[cls];
  if (d.file[side] == nullptr) return;
  std::fclose(d.file[side]);
  d.file[side] = nullptr;
}

int32_t TbReadEntry(int32_t cls, int32_t side, int32_t index) {
  TbDescriptor& d = tb_descriptors[cls];
  if (tb_cache_block_count == 0 || d.buckets[side] == nullptr) return TB_NO_VALUE_BYTE;
  // Past the table's end no position is stored: only positions that cannot
  // arise in play are numbered there.
  if (index < 0 || index >= d.length[side]) return TB_NO_VALUE_BYTE;

  TbCacheBlock** chain = &d.buckets[side][ChainOf(index)];
  for (TbCacheBlock* b = *chain; b != nullptr; b = b->bucket_next) {
    if (b->first_index > index || index >= b->first_index + TB_CHUNK) continue;
    if (b != tb_lru_newest) {
      UnlinkLru(b);
      PushNewest(b);
    }
    if (b != *chain) {
      UnlinkChain(chain, b);
      PushChain(chain, b);
    }
    return b->data[index - b->first_index];
  }

  // Not cached: the chunk lands directly in a record's buffer, read plain or
  // decoded. A null path marks a table given up after an earlier failure.
  if (d.path[side] == nullptr) return TB_NO_VALUE_BYTE;
  TbCacheBlock* b = TakeRecord();
  b->cls = cls;
  b->side = side;
  b->first_index = index - index % TB_CHUNK;
  std::FILE* f = OpenTable(d, side);
  if (f == nullptr || !TbReadChunk(d, side, f, b->first_index, b->data)) {
    // The table stays disabled from here on; its handle is kept until all
    // files are closed.
    std::free(d.path[side]);
    d.path[side] = nullptr;
    FreeRecord(b);
    return TB_NO_VALUE_BYTE;
  }
  PushNewest(b);
  PushChain(chain, b);
  return b->data[index - b->first_index];
}

int32_t TbProbe(int32_t cls, int32_t side, int32_t index) {
  if (cls == KPPKP && side == 1)
    for (int32_t fixed : KPPKP_FIXED)
      if (index == fixed) return TB_KPPKP_FIXED;
  const int32_t v = TbReadEntry(cls, side, index);
  if (v == 0) return 0;
  if (v == TB_NO_VALUE_BYTE) return TB_NO_VALUE;
  if (v == -127) return -TB_WIN_BASE;
  if (v == -128) return TB_WIN_BASE;
  return v > 0 ? v + TB_WIN_BASE : v - TB_WIN_BASE;
}
