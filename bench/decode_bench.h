// The compressed tables' block decoder beside zlib's inflate.
#pragma once
#include <cstdint>

void BenchDecoder(bool quick, uint32_t noise);
