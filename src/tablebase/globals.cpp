// Every mutable global of the tablebase access.
#include "tablebase/cache.h"
#include "tablebase/compressed_registration.h"
#include "tablebase/registration.h"
#include "tablebase/tablebase.h"

int32_t tb_men = 0;
int32_t tb_check_crc = 0;
int32_t tb_compressed_files = 0;
TbBlockDecoder* tb_decoder = nullptr;

void* tb_cache_memory = nullptr;
int32_t tb_cache_block_count = 0;
TbCacheBlock* tb_lru_newest = nullptr;
TbCacheBlock* tb_lru_oldest = nullptr;
TbCacheBlock* tb_free_blocks = nullptr;

// Start-up and the tests set the plain values above back through this: a
// new global's start-up value goes here as well as in its definition,
// unless TbInit or TbSetCache sets it, as they set the registrations and
// the cache.
void ResetTablebaseGlobals() {
  tb_men = 0;
  tb_check_crc = 0;
}
