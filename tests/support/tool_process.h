// Runs one of the build's commands to its end, in a directory of the test's
// choosing, with no input and with its standard output and error caught
// apart. A command that outlives its time is killed.
#pragma once
#include <string>
#include <vector>

struct ToolRun {
  bool ended = false;  // false: killed after its time
  int status = -1;     // the exit status, or 128 + the signal
  std::string out, err;
};

struct ToolOptions {
  std::string dir;                         // empty: the test's own
  unsigned long long file_size_limit = 0;  // bytes a file may grow to; 0: none
  int timeout_ms = 60000;
};

ToolRun RunTool(const std::string& program, const std::vector<std::string>& args, const ToolOptions& options = {});

// The compressor command of this build, or the one VELLORA_TB_COMPRESS names.
std::string CompressToolPath();
