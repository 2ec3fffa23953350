// The writer of compressed table files: the compressor's work, and the
// files of the tests, the fuzz seeds and the decode benchmark. Not part of
// the engine; it sees only the compressed tables' layer.
//
// CompressTable does the whole job: it picks the match distances that cover
// most of the data, parses each block greedily (one step lazy) into
// literals and matches, builds one length-limited Huffman code for the
// file, codes every block with it and keeps a block that does not shrink as
// it is. The lower pieces let tests hand-make codes, blocks and headers.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tablebase/compressed/comp_file.h"

namespace tbw {

using Bytes = std::vector<uint8_t>;

// Bits most significant first; the last byte is padded with zeros.
class BitWriter {
 public:
  void Put(uint64_t value, int n);
  void Bits(const std::string& text);  // "0110": one bit per character
  uint64_t BitCount() const { return bits_; }
  const Bytes& Data() const { return bytes_; }

 private:
  Bytes bytes_;
  uint64_t bits_ = 0;
};

// The canonical codes of the lengths (0 for unused symbols).
std::vector<uint32_t> CanonicalCodes(const Bytes& lengths);

// Huffman code lengths for the frequencies, none above limit: empty for no
// used symbol, length 1 for a single one.
Bytes LimitedHuffmanLengths(const std::vector<uint64_t>& freq, int limit);

// A code ready for writing: a code of one symbol writes no bits.
struct SymbolCode {
  Bytes lengths;
  std::vector<uint32_t> codes;
  bool single = false;
  explicit SymbolCode(Bytes l);
  void Write(BitWriter& w, int symbol) const;
};

// The code-length list of lengths.size() symbols: the plain form for
// HUFFMAN_PLAIN_LIST_MAX symbols or fewer, else the coded form.
void WriteCodeLengths(BitWriter& w, const Bytes& lengths);

// Length code and extra bits of a match length.
struct MatchLength {
  int code;
  uint32_t extra;
  int extra_bits;
};
MatchLength EncodeMatchLength(int length);

// The symbols of one coded block.
class BlockWriter {
 public:
  explicit BlockWriter(const SymbolCode& code) : code_(code) {}
  BlockWriter& Literal(uint8_t b);
  BlockWriter& Match(int slot, int length);
  BlockWriter& RawMatch(int slot, int length_code, uint32_t extra, int extra_bits);
  // The stored bytes; at least one byte.
  Bytes Finish() const;

 private:
  const SymbolCode& code_;
  BitWriter w_;
};

// Everything a file holds, given piece by piece.
struct CompParts {
  int block_bits = 13;
  std::array<uint32_t, COMP_DISTANCE_COUNT> distances{};
  Bytes lengths = Bytes(COMP_SYMBOL_COUNT, 0);  // of the main code
  std::vector<Bytes> stored;                    // stored bytes of each block
  uint32_t last_decoded_size = 0;               // written modulo the block size
  std::vector<Bytes> decoded;                   // for the block CRCs; may be empty
  Bytes list_bytes;                             // when not empty, written instead of the lengths' list
};

Bytes BuildCompFile(const CompParts& parts);

// Rewrites the header CRC after a test has changed header bytes.
void FixHeaderCrc(Bytes& file);

// Where the fields of a file lie, from its header.
struct CompLayout {
  uint32_t header_length;
  uint32_t block_count;
  uint32_t fields_at;
  uint32_t list_at;
};
CompLayout LayoutOf(const Bytes& file);

void PutBe32(Bytes& b, size_t at, uint32_t v);
uint32_t GetBe32(const Bytes& b, size_t at);

struct CompressOptions {
  int block_bits = 13;
  int max_code_length = HUFFMAN_MAX_LENGTH;
};

// The compressed file of plain (at least one byte).
Bytes CompressTable(const Bytes& plain, const CompressOptions& options = {});

// The distances CompressTable would choose, slot 0 first, unused ones 0.
std::array<uint32_t, COMP_DISTANCE_COUNT> ChooseDistances(const Bytes& plain, int block_bits);

}  // namespace tbw
