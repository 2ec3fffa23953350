// The tablebase code's allocator. Its blocks live until the process ends;
// when one cannot be had the process ends with a "***" line and status 1,
// so callers never see a null pointer.
#pragma once
#include <cstdint>

void* TbAlloc(int32_t size);
