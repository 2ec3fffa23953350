// The platform's files: the opening of files that must be regular, and
// whether two names stand for one file.
//
// Files that must be regular (the tables, a scratch file) are opened through
// helpers that refuse anything else without blocking on it.
#pragma once
#include <cstdio>

namespace platform {

// Opens path for reading as raw bytes when it names a regular file (after
// symbolic links); null for anything else, a directory, a FIFO or a device,
// and when it cannot be opened. The open never waits, not even on a FIFO
// that nobody writes.
std::FILE* OpenRegularFile(const char* path);

// Opens path for writing, without emptying it, when it names a regular file
// that has no other name, or no file at all (one is then made). Null for a
// symbolic link (a dangling one too: nothing is made where it points), a
// directory, a FIFO or a device, a file with another hard link, and when it
// cannot be opened. The open never follows a link and never waits. What the
// caller checks on the open file then holds when it empties it by
// EmptyFile: no other file can take the name in between.
std::FILE* OpenOwnFileToRewrite(const char* path);
// Empties the file open as f for writing; false when it cannot.
bool EmptyFile(std::FILE* f);

// Whether path names the file open as f, under any name: another spelling
// of its path, a symbolic or a hard link. False when path names no file.
bool IsSameFile(std::FILE* f, const char* path);
// Whether two open files are one.
bool IsSameFile(std::FILE* a, std::FILE* b);
// Whether two paths name one existing file.
bool IsSameFile(const char* a, const char* b);

}  // namespace platform
