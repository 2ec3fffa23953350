// Settings, read once from the settings file at start-up; `strong` is also
// set by its command. Each holds its default until the file is read; the
// tablebase path's is empty.
#pragma once
#include <cstdint>

#include "base/output.h"         // log_on, add_info_in_log
#include "game/settings_file.h"  // SETTINGS_PATH_SIZE

extern char tb_path[SETTINGS_PATH_SIZE];
extern int32_t hash_mb;  // the transposition table's megabytes
extern int32_t resign_on;
extern int32_t tb_cache_mb;
extern int32_t check_on;
extern int32_t strong;
extern int32_t new_log_after_start;

constexpr int32_t DEFAULT_HASH_MB = 16;
constexpr int32_t DEFAULT_RESIGN_ON = 0;
constexpr int32_t DEFAULT_TB_CACHE_MB = 32;
constexpr int32_t DEFAULT_CHECK_ON = 0;
constexpr int32_t DEFAULT_STRONG = 0;
constexpr int32_t DEFAULT_NEW_LOG_AFTER_START = 0;
