// Shared by the fuzz targets of the engine's own inputs: each works in a
// scratch directory of its own, made once and emptied before every input,
// with the engine's standard output thrown away (libFuzzer keeps stderr)
// and logging off.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "support/files.h"

namespace fuzz {

// Start-up of a target: the engine's tables, the scratch directory, output
// and log silenced, and quiet standard input.
void StartEngineTarget(const char* name);

// The scratch directory, emptied, as the current directory while it lives;
// libFuzzer's own relative paths keep their meaning between inputs.
class InScratchDir {
 public:
  InScratchDir();
  ~InScratchDir();
  InScratchDir(const InScratchDir&) = delete;
  InScratchDir& operator=(const InScratchDir&) = delete;

 private:
  int saved_dir_;
};

// Removes every file of the scratch directory.
void ClearScratchDir();
// The names of the files the scratch directory holds, sorted.
std::vector<std::string> ScratchFiles();

// Writes bytes to a file of the scratch directory.
void WriteScratchFile(const char* name, const uint8_t* data, size_t size);

// Standard input that never has data and never ends, so no search stops on
// waiting input.
void UseQuietInput();
// Standard input over the bytes: a regular file, so it reads as waiting
// input all along, and every search stops at its first node unless the
// input is held (platform::HoldInput).
void UseBytesAsInput(const uint8_t* data, size_t size);

// Aborts with the message when ok is false.
void Check(bool ok, const char* what);

}  // namespace fuzz
