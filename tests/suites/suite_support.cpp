/*
 * Helpers shared by the runner tests: engine start-up, a temporary directory for fixture files,
 * and capture of standard output.
 */
#include "suites/suite_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "base/output.h"
#include "eval/eval.h"
#include "support/engine_state.h"
#include "support/position_support.h"

void PrepareRunners() {
  InitEngineForTests();
  ResetEngineGlobalsWithoutLog();
}

ScratchDir::ScratchDir() {
  char pattern[] = "/tmp/vellora-suites-XXXXXX";
  const char* made = mkdtemp(pattern);
  // If mkdtemp fails, files go straight into /tmp.
  dir_ = made ? made : "/tmp";
}

ScratchDir::~ScratchDir() {
  // Only files made through Write are removed, so rmdir succeeds only if nothing else was put
  // there.
  for (const auto& f : files_) std::remove(f.c_str());
  rmdir(dir_.c_str());
}

std::string ScratchDir::Write(const std::string& name, const std::string& content) {
  const std::string path = Path(name);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  EXPECT_NE(f, nullptr) << path;
  if (f) {
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
  }
  files_.push_back(path);
  return path;
}

std::string Capture(const std::function<void()>& run) {
  // Logging is switched off and stays off; the flush below moves buffered output into the capture.
  log_on = 0;
  testing::internal::CaptureStdout();
  run();
  std::fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

