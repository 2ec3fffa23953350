// The platform's files: the opening of files that must be regular, and
// whether two names stand for one file.
//
// Files that must be regular (the tables) are opened through one helper that
// refuses anything else without blocking on it.
#pragma once
#include <cstdio>

namespace platform {

// Opens path for reading as raw bytes when it names a regular file (after
// symbolic links); null for anything else, a directory, a FIFO or a device,
// and when it cannot be opened. The open never waits, not even on a FIFO
// that nobody writes.
std::FILE* OpenRegularFile(const char* path);

// Whether path names the file open as f, under any name: another spelling
// of its path, a symbolic or a hard link. False when path names no file.
bool IsSameFile(std::FILE* f, const char* path);
// Whether two paths name one existing file.
bool IsSameFile(const char* a, const char* b);

}  // namespace platform
