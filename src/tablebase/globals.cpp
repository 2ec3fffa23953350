// Every mutable global of the tablebase access.
#include "tablebase/tablebase.h"

int32_t tb_men = 0;
int32_t tb_check_crc = 0;
