// Where a cache miss gets its chunk: one seek and one read of a plain table
// file, or one block decoded from a compressed one.
#pragma once
#include <cstdint>
#include <cstdio>

#include "tablebase/descriptors.h"

// Fills out with the chunk of the side's table that starts at first_index;
// false when that fails. A plain file's chunk must be there whole, as far as
// the registered length reaches: its short last chunk is whole.
bool TbReadChunk(const TbDescriptor& d, int32_t side, std::FILE* f, int32_t first_index, int8_t* out);
