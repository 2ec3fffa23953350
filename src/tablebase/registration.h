// Registering the table files at start-up. The directory list is split at
// "," and ";", an empty item standing for the current directory. Each class
// and side takes its file from the earliest directory that has one, looking
// for the plain name, then the compressed one, then the short compressed
// form ("D/kqkr.nbw", "D/kqkr.nbw.emd", "D/kqkrnbw.emd"). Anything but a
// regular file is treated as absent. A broken file or a failed allocation
// is fatal: a "***" line and exit status 1.
#pragma once
#include <cstdint>

// Compressed files opened while registering, foreign ones included; any at
// all means the block decoder is needed.
extern int32_t tb_compressed_files;

// Registers the tables along the list; returns the most men of any class
// registered, or 0 when none was.
int32_t TbInit(const char* list);

// 1 once the class's side has a table, whether this call or an earlier one
// found it; 0 when dir has no file for it. A broken file ends the process here.
int32_t TbRegisterFile(const char* dir, int32_t cls, int32_t side);

// Longest directory item and path; the setting holds fewer characters.
constexpr int TB_ITEM_SIZE = 1024;
constexpr int TB_PATH_SIZE = 256;
