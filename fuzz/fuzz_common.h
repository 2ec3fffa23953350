// Shared by the fuzz targets: a FILE over the fuzzer's bytes, and the codes
// that arbitrary blocks are decoded with.
#pragma once
#include <cstdint>
#include <cstdio>
#include <vector>

#include "tablebase/compressed/comp_file.h"

namespace fuzz {

// A read-only stream over size bytes; null for no bytes.
std::FILE* OpenBytes(const uint8_t* data, size_t size);

// Files written by the writer: codes with short and long lengths, a code of
// one symbol, and an empty code.
const std::vector<std::vector<uint8_t>>& CodeFiles();
// Their headers, read once.
const std::vector<const TbCompInfo*>& Codes();

}  // namespace fuzz
