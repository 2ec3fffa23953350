// Canonical Huffman coding for the compressed table files: a bit reader
// over the header bytes, the parser of its lists of code lengths, and the
// decode tables built from them.
//
// Bits are taken most significant first. The reader keeps its unread bits
// at the top of one word and tops them up two bytes at a time, so that more
// than two bytes' worth are always at hand. Past the end of its area it
// fetches zeros: a hostile list may run on, but never reads outside the
// area, and the caller checks the bit position against the area afterwards.
//
// A decode table for lookup width k has one direct entry per k-bit prefix,
// then the tree cells of the longer codes (HuffmanTableSize). A direct
// entry v >= 0 packs the symbol above its low five bits and the code's
// length in them (a length of 0 for a code of one symbol, or of none); v < 0
// means a longer code, continued at the pair of tree cells at -v, the first
// for a 0 bit. A cell holds a symbol (>= 0) or the next pair (< 0). Codes
// are canonical, as in DEFLATE: shorter codes first, ties by symbol.
#pragma once
#include <cstdint>

#include "tablebase/compressed/decode_error.h"

constexpr int32_t HUFFMAN_MAX_LENGTH = 31;
constexpr int32_t HUFFMAN_MAX_SYMBOLS = 1024;
// Alphabets of at most this many symbols store their lengths plainly.
constexpr int32_t HUFFMAN_PLAIN_LIST_MAX = 128;
// The two codes of a coded list: single lengths and runs, and run counts.
constexpr int32_t HUFFMAN_LIST_CODE_SYMBOLS = 64;
constexpr int32_t HUFFMAN_LIST_LOOKUP_BITS = 8;

// Entries of a decode table for s symbols and lookup width k.
constexpr int32_t HuffmanTableSize(int32_t s, int32_t k) { return (1 << k) + 2 * s; }

struct HuffmanReader {
  uint32_t window;      // unread bits, most significant first
  int32_t bit_count;    // unread bits in the window, less 16
  uint32_t next;        // offset of the next byte to fetch
  const uint8_t* data;  // the area read
  uint32_t size;        // bytes of the area; beyond them zeros are fetched
};

// Starts reading at byte start of data[0..size).
void HuffmanReaderStart(HuffmanReader& r, const uint8_t* data, uint32_t size, uint32_t start);
// The next n bits, 0 <= n <= 32, as a number.
uint32_t HuffmanReadBits(HuffmanReader& r, int32_t n);
// The next symbol of the code of table, built with lookup width k.
int32_t HuffmanReadSymbol(HuffmanReader& r, const int16_t* table, int32_t k);
// Bits consumed so far, counted from the start of the area.
uint64_t HuffmanBitPosition(const HuffmanReader& r);

// Reads the code lengths of an alphabet of s symbols (s <= HUFFMAN_MAX_SYMBOLS)
// and leaves the reader behind the list.
TbDecodeError HuffmanReadLengths(HuffmanReader& reader, uint8_t* lengths, int32_t s);

// Builds the decode table (HuffmanTableSize(s, k) entries) of the canonical
// code with the given lengths; fails unless the code is empty, a single
// symbol of length 1, or complete.
TbDecodeError HuffmanBuildTable(int16_t* table, const uint8_t* lengths, int32_t s, int32_t k);
