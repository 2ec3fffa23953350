/*
 * Keeps a scratch directory for a fuzz target and swaps the engine's standard input.
 * StartEngineTarget makes the directory once under /tmp, has it removed at exit, sends standard
 * output to /dev/null, starts the engine and turns logging off. For each input, an InScratchDir
 * empties that directory and changes into it, then changes back through a saved directory
 * descriptor. Standard input is either a pipe that is never written or a memory file refilled with
 * the input's bytes. Every failing step aborts through Check.
 */
#include "engine_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/output.h"
#include "base/platform_input.h"
#include "support/engine_state.h"

namespace fuzz {

namespace {

// Empty until StartEngineTarget sets it; every scratch path is built from it.
std::string scratch_dir;

void Fail(const char* what) {
  std::fprintf(stderr, "fuzz target: %s\n", what);
  std::abort();
}

// Runs at exit. The files are removed first because rmdir only removes an empty directory.
void RemoveScratchDir() {
  ClearScratchDir();
  rmdir(scratch_dir.c_str());
}

}  // namespace

void Check(bool ok, const char* what) {
  if (!ok) Fail(what);
}

void StartEngineTarget(const char* name) {
  std::string pattern = std::string("/tmp/vellora-fuzz-") + name + "-XXXXXX";
  // mkdtemp replaces the XXXXXX in place, so pattern then holds the real path.
  Check(mkdtemp(pattern.data()) != nullptr, "cannot make the scratch directory");
  scratch_dir = pattern;
  std::atexit(RemoveScratchDir);
  const int null_fd = open("/dev/null", O_WRONLY);
  Check(null_fd >= 0 && dup2(null_fd, STDOUT_FILENO) >= 0, "cannot silence standard output");
  close(null_fd);
  InitEngineForTests();
  log_on = 0;
  UseQuietInput();
}

// The current directory is held as a descriptor, so the destructor can return to it with fchdir
// without knowing its path.
InScratchDir::InScratchDir() : saved_dir_(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  Check(saved_dir_ >= 0, "cannot note the current directory");
  ClearScratchDir();
  Check(chdir(scratch_dir.c_str()) == 0, "cannot enter the scratch directory");
}

InScratchDir::~InScratchDir() {
  Check(fchdir(saved_dir_) == 0, "cannot leave the scratch directory");
  close(saved_dir_);
}

std::vector<std::string> ScratchFiles() {
  std::vector<std::string> names;
  if (DIR* d = opendir(scratch_dir.c_str())) {
    while (const dirent* e = readdir(d))
      if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.emplace_back(e->d_name);
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

void ClearScratchDir() {
  for (const std::string& name : ScratchFiles()) {
    const std::string path = scratch_dir + "/" + name;
    // A directory can only come from a harness of its own; none makes one.
    Check(unlink(path.c_str()) == 0, "cannot empty the scratch directory");
  }
}

void WriteScratchFile(const char* name, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(name, "wb");
  Check(f != nullptr, "cannot write a scratch file");
  Check(size == 0 || std::fwrite(data, 1, size, f) == size, "cannot write a scratch file");
  Check(std::fclose(f) == 0, "cannot write a scratch file");
}

void UseQuietInput() {
  // Made once per process. The write end stays open and is never written, so the read end never
  // reaches end of file.
  static int quiet[2] = {-1, -1};
  if (quiet[0] < 0) Check(pipe(quiet) == 0, "cannot make the quiet pipe");
  platform::ResetInput(quiet[0]);
}

void UseBytesAsInput(const uint8_t* data, size_t size) {
  // One memory file serves the whole process; it is truncated and refilled for each input.
  static const int fd = memfd_create("fuzz-input", MFD_CLOEXEC);
  Check(fd >= 0, "cannot make the input file");
  Check(ftruncate(fd, 0) == 0 && lseek(fd, 0, SEEK_SET) == 0, "cannot rewind the input file");
  size_t done = 0;
  // write may store fewer bytes than asked, so the loop continues until every byte is written.
  while (done < size) {
    const ssize_t n = write(fd, data + done, size - done);
    Check(n > 0, "cannot fill the input file");
    done += static_cast<size_t>(n);
  }
  // Rewound so that reading starts at the first byte of the input.
  Check(lseek(fd, 0, SEEK_SET) == 0, "cannot rewind the input file");
  platform::ResetInput(fd);
}

}  // namespace fuzz
