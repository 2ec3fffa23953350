// Placeholder until the test runners land.
#include "suites/suites.h"

void EpdTest(int32_t, const char*) {}
void TestEvaluate(const char*, int32_t) {}
void PerftTest(const char*, int32_t) {}
