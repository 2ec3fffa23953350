// Shared pieces of the runner tests: start-up of the tables the runners
// use, fixture files in a scratch directory, captured output.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/engine_process.h"

void PrepareRunners();

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  std::string Write(const std::string& name, const std::string& content);
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

 private:
  std::string dir_;
  std::vector<std::string> files_;
};

// Standard output of run(), with logging off.
std::string Capture(const std::function<void()>& run);


