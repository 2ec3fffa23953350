// Files as the tests see them: a file's whole contents, and the process's
// open file descriptors, for tests that every file a routine opens is closed
// again.
#pragma once
#include <string>

// The bytes of the file at path; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// The entries of /proc/self/fd (the directory's own descriptor included).
int OpenDescriptors();
