// Registration of the table files at start-up. The directory list is items
// separated by "," or ";"; an empty item is the current directory. For each
// class and side the first directory holding its file wins: the plain file
// "D/kqkr.nbw", else the compressed "D/kqkr.nbw.emd", else its eight-plus-three
// form "D/kqkrnbw.emd". A name that is not a regular file (a directory, a
// FIFO, a device) counts as missing. A file that is found but fails a check,
// and a failed allocation, end the process with a "***" line and status 1.
#pragma once
#include <cstdint>

// The number of compressed files opened for registration.
extern int32_t tb_compressed_files;

// Registers the tables along the list; returns the largest number of men of
// the classes registered: 5, 4, 3, or 0 when none was.
int32_t TbInit(const char* list);

// 1 when the side of the class is registered (now or before), 0 when dir
// holds no file of it; does not return when a found file is broken.
int32_t TbRegisterFile(const char* dir, int32_t cls, int32_t side);

// Longest directory item and path; the setting holds fewer characters.
constexpr int TB_ITEM_SIZE = 1024;
constexpr int TB_PATH_SIZE = 256;
