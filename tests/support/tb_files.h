// Table files for the tablebase tests and the benchmark: files of exactly a
// class table's length, sparse (every byte 0, a draw, until one is planted),
// in temporary directories of their own, things that are not files under a
// table's name, and the index of a set-up position in a table, from the
// engine's own index function.
#pragma once
#include <cstdint>
#include <string>

#include "board/table.h"
#include "support/files.h"

namespace tbfiles {

using ::TempDir;

// The class id of a name such as "krk"; 0 when there is none.
int32_t ClassOf(const std::string& name);
// "krk.nbw" for side 0, "krk.nbb" for side 1.
std::string TableFileName(int32_t cls, int32_t side);
// The length the class's table of that side must have.
int64_t TableLength(int32_t cls, int32_t side);

// A file of length bytes, all 0, holding no data blocks.
bool MakeSparseFile(const std::string& path, int64_t length);
// The table of class and side in dir at its length plus change; returns the
// file's path, empty on failure.
std::string MakeTable(const std::string& dir, int32_t cls, int32_t side, int64_t change = 0);
bool PlantByte(const std::string& path, int64_t index, int8_t value);

// What may stand under a table's name in place of a file.
enum class NotAFile { DIRECTORY, FIFO, DEVICE_LINK };
constexpr NotAFile NOT_A_FILE[] = {NotAFile::DIRECTORY, NotAFile::FIFO, NotAFile::DEVICE_LINK};
const char* NameOf(NotAFile kind);  // "Directory", "Fifo", "DeviceLink"
// An empty directory, a FIFO that nobody writes, or a symbolic link to
// /dev/null at path.
bool MakeNotAFile(const std::string& path, NotAFile kind);

// Index of t in the table of class and side; with colours_reversed the
// class's White is Black on the board (its men go into the first map).
uint32_t IndexOf(const Table& t, int32_t cls, int32_t side, bool colours_reversed);

}  // namespace tbfiles
