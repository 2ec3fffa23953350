// Registering the table files at start-up. The directory list is split at
// "," and ";", an empty item standing for the current directory. Each class
// and side takes its file from the earliest directory that has one, looking
// for the plain name, then the compressed one, then the short compressed
// form ("D/kqkr.nbw", "D/kqkr.nbw.emd", "D/kqkrnbw.emd"). Anything but a
// regular file is treated as absent. A broken file or a failed allocation
// is fatal: a "***" line and exit status 1.
#pragma once
#include <cstdint>

// The number of compressed files opened for registration.
extern int32_t tb_compressed_files;

// Registers the tables along the list; returns the most men of any class
// registered, or 0 when none was.
int32_t TbInit(const char* list);

// 1 when the side of the class is registered (now or before), 0 when dir
// holds no file of it. A broken file ends the process here.
int32_t TbRegisterFile(const char* dir, int32_t cls, int32_t side);

// Longest directory item and path; the setting holds fewer characters.
constexpr int TB_ITEM_SIZE = 1024;
constexpr int TB_PATH_SIZE = 256;
