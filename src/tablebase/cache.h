// The chunk cache and the probe. Every table, plain or compressed, is read
// in chunks of 8192 positions (one signed byte each) into one cache shared by
// all tables. A chunk record sits in the least-recently-used list of the
// chunks that hold data (or in the free list) and in one of the 32 chains of
// its class and side, chain (first index / 8192) mod 32, most recent first.
//
// The cache's memory is one block: all the records first, then the chunk
// buffers, record i owning buffer i. A buffer holds its chunk and spare
// bytes that the block decoder may write past it.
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
  TbCacheBlock* lru_older;  // in the free list: the next free record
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

// 0 and no cache when the memory is missing or below 32 bytes, else 1 (also
// when it holds no whole chunk: then the cache has none).
int32_t TbSetCache(void* memory, uint32_t bytes);
void TbResetCache();
void TbCloseAllFiles();
void TbCloseFile(int32_t cls, int32_t side);

// The stored byte, sign-extended; 127 when the entry cannot be read (no
// cache, a side not registered, an index outside the table, a miss on a
// table switched off, a failed read: a failed read also switches the table
// off).
int32_t TbReadEntry(int32_t cls, int32_t side, int32_t index);

// The score of the entry for the side to move: 32640 + v for a win in v,
// v - 32640 for a loss, 0 for a draw, 32767 for no value.
int32_t TbProbe(int32_t cls, int32_t side, int32_t index);
