// The developers' test runners over files of positions.
#pragma once
#include <cstdint>

void EpdTest(int32_t seconds, const char* file);
void TestEvaluate(const char* file, int32_t mode);
void PerftTest(const char* file, int32_t mode);

// One line of a perft file.
void PerftTestPosition(const char* line, int32_t mode);
