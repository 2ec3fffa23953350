// Files as the tests see them: a temporary directory, a file's whole
// contents, and the process's open file descriptors, for tests that every
// file a routine opens is closed again.
#pragma once
#include <string>

// A fresh directory under the system's temporary directory, removed with
// everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The bytes of the file at path; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// The entries of /proc/self/fd (the directory's own descriptor included).
int OpenDescriptors();
