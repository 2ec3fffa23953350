// The symmetry runner with its scorer as a parameter, so that a scorer
// that does tell the colours apart can show the failure report.
#pragma once
#include "board/table.h"

using PositionValue = int32_t (*)(Table& t, int32_t mode);

int32_t TestEvaluatePositionWith(const char* line, int32_t mode, PositionValue value);
void TestEvaluateWith(const char* file, int32_t mode, PositionValue value);
