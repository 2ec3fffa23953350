#include "game/settings.h"

int32_t hash_mb = 16;
char tb_path[200] = "";
int32_t resign_on = 0;
int32_t tb_cache_mb = 32;
int32_t check_on = 0;
int32_t strong = 0;
int32_t log_on = 1;
int32_t add_info_in_log = 0;
int32_t new_log_after_start = 0;

int32_t tb_men = 0;
int32_t tb_check_crc = 0;
