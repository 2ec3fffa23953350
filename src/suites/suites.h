// The developers' test runners over files of positions.
#pragma once
#include <cstdint>

void EpdTest(int32_t seconds, const char* file);
void TestEvaluate(const char* file, int32_t mode);
void PerftTest(const char* file, int32_t mode);

// One line of each file. TestEvaluatePosition returns 1 when the position
// and its colour mirror score alike, 0 when they differ, and -1 for a line
// that holds no usable position.
int32_t TestEvaluatePosition(const char* line, int32_t mode);
void PerftTestPosition(const char* line, int32_t mode);
