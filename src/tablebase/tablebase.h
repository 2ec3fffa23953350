// The tablebases as the rest of the engine sees them: how many men the
// registered tables hold, and the flag for checking compressed blocks.
#pragma once
#include <cstdint>

// Largest number of men, kings included, among the registered tables; 0
// when none is registered. Set once by start-up.
extern int32_t tb_men;
// With 0 the block checksums of compressed files are neither read nor checked.
extern int32_t tb_check_crc;

// The values start-up gives before it registers any table: no men, no
// checksums. The registrations and the cache are TbInit's and TbSetCache's.
void ResetTablebaseGlobals();
