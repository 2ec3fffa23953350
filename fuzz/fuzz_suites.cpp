// Fuzz target: the test-position files of the developer commands. The
// fuzzer's bytes are the file; it goes through the position runner with no
// time per position, the evaluation and quiescence symmetry runners, and
// the perft runner's reader with a shallow count in place of its deep one.
#include <cstdint>
#include <cstdio>

#include "engine_support.h"
#include "suites/perft_runner.h"
#include "suites/placement.h"
#include "suites/suites.h"

namespace {

constexpr const char* TEST_FILE = "positions.epd";
constexpr int32_t NO_SECONDS = 0;
constexpr int32_t STATIC_MODE = 1;
constexpr int32_t QUIESCENCE_MODE = 0;
// The shortest line the perft runner reads, and a count the fuzzer can
// afford for each.
constexpr int PERFT_MIN_LINE = 7;
constexpr int32_t SHALLOW_PERFT = 2;

void ReadAsPerftFile() {
  std::FILE* f = std::fopen(TEST_FILE, "r");
  fuzz::Check(f != nullptr, "cannot open the test file");
  ForEachTestLine(f, PERFT_MIN_LINE, [](const char* line) {
    PerftTestPositionToDepth(line, SHALLOW_PERFT);
    return true;
  });
  std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartEngineTarget("suites");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::InScratchDir in_scratch;
  fuzz::WriteScratchFile(TEST_FILE, data, size);
  const int descriptors = OpenDescriptors();
  EpdTest(NO_SECONDS, TEST_FILE);
  TestEvaluate(TEST_FILE, STATIC_MODE);
  TestEvaluate(TEST_FILE, QUIESCENCE_MODE);
  ReadAsPerftFile();
  fuzz::Check(OpenDescriptors() == descriptors, "a runner left the test file open");
  return 0;
}
