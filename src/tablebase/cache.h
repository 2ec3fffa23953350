// The chunk cache and the probe. Tables, plain or compressed, are read a
// chunk of TB_CHUNK positions at a time (a signed byte each) into one cache
// that all tables share. A record holding data sits on the recency list,
// an idle one on the free list; a record with data is also on one of its
// class and side's TB_CHAINS hash chains, picked by its chunk number,
// most recently used first.
//
// The memory is one block: every record, then the buffers, record i owning
// buffer i. A buffer's spare bytes after its chunk absorb what the block
// decoder writes past the chunk's end.
#pragma once
#include <cstdint>

#include "tablebase/descriptors.h"

constexpr int32_t TB_CHUNK = 8192;
constexpr int32_t TB_CHUNK_SPARE = 36;
constexpr int32_t TB_CHUNK_BUFFER = TB_CHUNK + TB_CHUNK_SPARE;
constexpr int32_t TB_CHAINS = 32;

struct TbCacheBlock {
  int32_t cls;
  int32_t side;
  int32_t first_index;
  TbCacheBlock* lru_older;  // for an idle record: the next idle one
  TbCacheBlock* lru_newer;
  TbCacheBlock* bucket_next;
  TbCacheBlock* bucket_prev;  // null for the head of its chain
  int8_t* data;
};
static_assert(sizeof(TbCacheBlock) == 3 * 4 + 5 * sizeof(void*) + (sizeof(void*) == 8 ? 4 : 0),
              "three counts and five pointers");

// What one chunk costs of the cache's memory.
constexpr uint32_t TB_CHUNK_COST = sizeof(TbCacheBlock) + TB_CHUNK_BUFFER;

// Values of the stored bytes and of the probe.
constexpr int32_t TB_NO_VALUE_BYTE = 127;
constexpr int32_t TB_NO_VALUE = 32767;
constexpr int32_t TB_WIN_BASE = 32640;
constexpr int32_t TB_KPPKP_FIXED = -32639;

extern void* tb_cache_memory;
extern int32_t tb_cache_block_count;  // 0: no cache
extern TbCacheBlock* tb_lru_newest;
extern TbCacheBlock* tb_lru_oldest;
extern TbCacheBlock* tb_free_blocks;

// 0 and no cache when the memory is missing or too small to take, else 1
// (also when it holds no whole chunk: the cache then has none).
int32_t TbSetCache(void* memory, uint32_t bytes);
void TbResetCache();
void TbCloseAllFiles();
void TbCloseFile(int32_t cls, int32_t side);

// The stored byte, sign-extended; TB_NO_VALUE_BYTE when the entry cannot
// be read (no cache, a side not registered, an index outside the table, a
// miss on a table switched off, or a failed read, which also switches the
// table off).
int32_t TbReadEntry(int32_t cls, int32_t side, int32_t index);

// The entry as a score for the side to move: TB_WIN_BASE + v for a win in
// v, v - TB_WIN_BASE for a loss in v, 0 for a draw, TB_NO_VALUE for none.
int32_t TbProbe(int32_t cls, int32_t side, int32_t index);
