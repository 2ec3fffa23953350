// The checksum that guards a compressed file's header: a table-driven
// 32-bit CRC over the reflected polynomial, started at 0 and not inverted at
// the end. Its table takes the XOR when the low bit is clear, so entry i is
// the common CRC-32 entry of i XOR 0xFF.
#pragma once
#include <cstdint>

extern uint32_t tb_crc_table[256];

// Builds tb_crc_table on the first call; later calls do nothing.
void CompCrcBuildTable();

// The CRC of length bytes continued from start. Needs the table built.
uint32_t CompCrcUpdate(const uint8_t* data, int32_t length, uint32_t start);
