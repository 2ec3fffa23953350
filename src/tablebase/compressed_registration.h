// The compressed side of registration: a compressed table's header is read
// and checked, its record kept for the reads, and the one block decoder
// allocated once any compressed file is registered.
#pragma once
#include <cstdint>
#include <cstdio>

struct TbCompInfo;
struct TbBlockDecoder;

// The one block decoder, allocated when a compressed file is registered.
extern TbBlockDecoder* tb_decoder;

enum class CompressedOpen { OPENED, FOREIGN };

// Reads the header of the compressed file f opened from path. OPENED: info
// holds its record and length the decoded length. FOREIGN: a file of
// another compressor, which is left unregistered (one line says so). Any
// other failure ends the process with its "***" line.
CompressedOpen TbOpenCompressed(std::FILE* f, const char* path, TbCompInfo*& info, int32_t& length);

void TbFreeCompInfo(TbCompInfo* info);
void TbAllocDecoder();
void TbFreeDecoder();
