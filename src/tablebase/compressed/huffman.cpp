/*
 * Decodes canonical Huffman codes: a most-significant-first bit reader over a byte area, the
 * parser of a code's length list, and the builder of the two-level table that HuffmanReadSymbol
 * walks. A caller starts a reader, reads lengths with HuffmanReadLengths, builds a table with
 * HuffmanBuildTable, then reads symbols and raw bits from the same reader. The reader's window,
 * bit count and byte offset are the only state, shared by every read in stream order.
 */
#include "tablebase/compressed/huffman.h"

#include <cstring>

namespace {

// Between calls the window holds 17 to 32 unread bits, because Consume refills 16 bits once 16 or
// fewer remain.
constexpr int32_t WINDOW_BITS = 32;
constexpr int32_t REFILL_BITS = 16;
// Width of the plain form's length values and of its zero-run counts.
constexpr int32_t PLAIN_WIDTH_BITS = 5;
constexpr int32_t ZERO_RUN_BITS = 4;
// Run symbols of the coded list, and the run counts of its second code.
constexpr int32_t RUN_SYMBOL_BASE = 32;
// Code B symbols below 32 give runs of 2 to 33. Symbol 32 + e gives 2^e, plus e raw bits, plus 33,
// so 32 gives 34 and 33 gives 35 or 36, with no gaps.
constexpr int32_t SHORT_RUN_BASE = 2;
constexpr uint64_t LONG_RUN_BASE = 33;

inline uint32_t FetchByte(HuffmanReader& r) {
  // next advances past the end too, so HuffmanBitPosition counts the zero padding and the caller
  // can see an overrun.
  const uint32_t b = r.next < r.size ? r.data[r.next] : 0;
  ++r.next;
  return b;
}

// n is at most 16. Example: bit_count 11 and n 12 leave -1, so the two bytes shift left by 1, land
// just under the 15 bits left, and bit_count becomes 15.
inline void Consume(HuffmanReader& r, int32_t n) {
  r.window <<= n;
  r.bit_count -= n;
  if (r.bit_count < 1) {
    const uint32_t hi = FetchByte(r);
    const uint32_t two = hi << 8 | FetchByte(r);
    r.window |= two << -r.bit_count;
    r.bit_count += REFILL_BITS;
  }
}

TbDecodeError Broken(TbDecodeCheck check) { return TbError(check, TB_FILE_BROKEN); }

// Sets n further lengths to value, unless that passes the end.
TbDecodeError SetRun(uint8_t* lengths, int32_t& i, int32_t s, uint64_t n, uint8_t value, TbDecodeCheck check) {
  // The compare is done in 64 bits, so a huge coded run count fails here instead of wrapping.
  if (n > static_cast<uint64_t>(s - i)) return Broken(check);
  std::memset(lengths + i, value, n);
  i += static_cast<int32_t>(n);
  return TB_DECODE_OK;
}

TbDecodeError ReadPlainLengths(HuffmanReader& r, uint8_t* lengths, int32_t s) {
  const int32_t width = static_cast<int32_t>(HuffmanReadBits(r, PLAIN_WIDTH_BITS));
  if (width == 0) return Broken(TB_CHECK_ZERO_WIDTH);
  for (int32_t i = 0; i < s;) {
    const uint32_t length = HuffmanReadBits(r, width);
    if (length > HUFFMAN_MAX_LENGTH) return Broken(TB_CHECK_LENGTH_ABOVE_MAX);
    lengths[i++] = static_cast<uint8_t>(length);
    // Each zero is followed by a 4-bit count of further zeros: entries 3, then 0 with count 2,
    // give lengths 3, 0, 0, 0.
    if (length == 0) {
      const TbDecodeError e = SetRun(lengths, i, s, HuffmanReadBits(r, ZERO_RUN_BITS), 0, TB_CHECK_ZERO_RUN_PAST_END);
      if (e) return e;
    }
  }
  return TB_DECODE_OK;
}

// A nested plain list defines two small codes: single lengths and runs of
// one length (A), and the counts of those runs (B).
TbDecodeError ReadCodedLengths(HuffmanReader& r, uint8_t* lengths, int32_t s) {
  // The 128 nested symbols are within HUFFMAN_PLAIN_LIST_MAX, so this list is always plain and the
  // parse goes no deeper.
  uint8_t nested[2 * HUFFMAN_LIST_CODE_SYMBOLS];
  TbDecodeError e = HuffmanReadLengths(r, nested, 2 * HUFFMAN_LIST_CODE_SYMBOLS);
  if (e) return e;
  int16_t code_a[HuffmanTableSize(HUFFMAN_LIST_CODE_SYMBOLS, HUFFMAN_LIST_LOOKUP_BITS)];
  int16_t code_b[HuffmanTableSize(HUFFMAN_LIST_CODE_SYMBOLS, HUFFMAN_LIST_LOOKUP_BITS)];
  if ((e = HuffmanBuildTable(code_a, nested, HUFFMAN_LIST_CODE_SYMBOLS, HUFFMAN_LIST_LOOKUP_BITS))) return e;
  if ((e = HuffmanBuildTable(code_b, nested + HUFFMAN_LIST_CODE_SYMBOLS, HUFFMAN_LIST_CODE_SYMBOLS,
                             HUFFMAN_LIST_LOOKUP_BITS))) {
    return e;
  }
  for (int32_t i = 0; i < s;) {
    const int32_t a = HuffmanReadSymbol(r, code_a, HUFFMAN_LIST_LOOKUP_BITS);
    if (a < RUN_SYMBOL_BASE) {
      lengths[i++] = static_cast<uint8_t>(a);
      continue;
    }
    const int32_t b = HuffmanReadSymbol(r, code_b, HUFFMAN_LIST_LOOKUP_BITS);
    uint64_t run;
    if (b < RUN_SYMBOL_BASE) {
      run = static_cast<uint64_t>(b) + SHORT_RUN_BASE;
    } else {
      const int32_t extra = b - RUN_SYMBOL_BASE;
      // extra can reach 31, which gives up to 2^32 + 32, hence the 64 bits; an extra of 0 reads no
      // bits.
      run = (uint64_t{1} << extra) + HuffmanReadBits(r, extra) + LONG_RUN_BASE;
    }
    if ((e = SetRun(lengths, i, s, run, static_cast<uint8_t>(a - RUN_SYMBOL_BASE), TB_CHECK_RUN_PAST_END))) return e;
  }
  return TB_DECODE_OK;
}

}  // namespace

void HuffmanReaderStart(HuffmanReader& r, const uint8_t* data, uint32_t size, uint32_t start) {
  r.data = data;
  r.size = size;
  r.next = start;
  r.window = 0;
  for (int32_t i = 0; i < WINDOW_BITS / 8; ++i) r.window = r.window << 8 | FetchByte(r);
  r.bit_count = WINDOW_BITS - REFILL_BITS;
}

uint32_t HuffmanReadBits(HuffmanReader& r, int32_t n) {
  if (n > REFILL_BITS) {
    const uint32_t hi = HuffmanReadBits(r, REFILL_BITS);
    return hi << (n - REFILL_BITS) | HuffmanReadBits(r, n - REFILL_BITS);
  }
  // Returning early for 0 keeps the shift below under 32.
  if (n <= 0) return 0;
  const uint32_t v = r.window >> (WINDOW_BITS - n);
  Consume(r, n);
  return v;
}

int32_t HuffmanReadSymbol(HuffmanReader& r, const int16_t* table, int32_t k) {
  int32_t v = table[r.window >> (WINDOW_BITS - k)];
  if (v >= 0) {
    Consume(r, v & 31);
    return v >> 5;
  }
  // For a longer code the k prefix bits are dropped; then each bit picks cell -v (bit 0) or -v + 1
  // (bit 1) until a cell holds a bare symbol, not symbol * 32.
  Consume(r, k);
  while (v < 0) {
    const int32_t bit = static_cast<int32_t>(r.window >> (WINDOW_BITS - 1));
    Consume(r, 1);
    v = table[-v + bit];
  }
  return v;
}

uint64_t HuffmanBitPosition(const HuffmanReader& r) {
  return uint64_t{r.next} * 8 - static_cast<uint64_t>(r.bit_count + REFILL_BITS);
}

TbDecodeError HuffmanReadLengths(HuffmanReader& reader, uint8_t* lengths, int32_t s) {
  if (s < 1 || s > HUFFMAN_MAX_SYMBOLS) return TbError(TB_CHECK_CODE_ARGUMENTS, TB_WRONG_CALL);
  // A leading 1 stands for an all-zero list, the empty code.
  if (HuffmanReadBits(reader, 1)) {
    std::memset(lengths, 0, s);
    return TB_DECODE_OK;
  }
  return s <= HUFFMAN_PLAIN_LIST_MAX ? ReadPlainLengths(reader, lengths, s) : ReadCodedLengths(reader, lengths, s);
}

TbDecodeError HuffmanBuildTable(int16_t* table, const uint8_t* lengths, int32_t s, int32_t k) {
  constexpr int32_t MAX_LOOKUP_BITS = 15;
  if (s < 1 || s > HUFFMAN_MAX_SYMBOLS || k < 1 || k > MAX_LOOKUP_BITS) {
    return TbError(TB_CHECK_CODE_ARGUMENTS, TB_WRONG_CALL);
  }
  const int32_t direct = 1 << k;

  // Count the lengths.
  int32_t count[HUFFMAN_MAX_LENGTH + 1] = {};
  for (int32_t i = 0; i < s; ++i) {
    if (lengths[i] > HUFFMAN_MAX_LENGTH) return Broken(TB_CHECK_LENGTH_ABOVE_MAX);
    ++count[lengths[i]];
  }
  const int32_t used = s - count[0];

  // Degenerate codes read no bits.
  if (used == 0) {
    std::memset(table, 0, sizeof(int16_t) * direct);
    return TB_DECODE_OK;
  }
  if (used == 1) {
    int32_t sym = 0;
    while (lengths[sym] == 0) ++sym;
    // Its direct entries carry length 0, so this code reads no bits.
    if (lengths[sym] != 1) return Broken(TB_CHECK_SINGLE_CODE_LENGTH);
    for (int32_t i = 0; i < direct; ++i) table[i] = static_cast<int16_t>(sym * 32);
    return TB_DECODE_OK;
  }

  // Completeness: the nodes of every level pair up, and one root is left.
  int32_t v = 0;
  // Lengths 2, 1, 3, 3 pair 2 nodes, then 1 + 1, then 1 + 1, leaving 1. Lengths 1, 1, 1 fail with
  // 3 nodes at level 1.
  for (int32_t length = HUFFMAN_MAX_LENGTH; length >= 1; --length) {
    v += count[length];
    if (v & 1) return Broken(TB_CHECK_CODE_UNPAIRED);
    v >>= 1;
  }
  if (v != 1) return Broken(TB_CHECK_CODE_SUM);

  // Symbols by (length, symbol): first[L] is where length L starts.
  int16_t sorted[HUFFMAN_MAX_SYMBOLS];
  int32_t first[HUFFMAN_MAX_LENGTH + 2] = {};
  for (int32_t length = 1; length <= HUFFMAN_MAX_LENGTH; ++length) first[length + 1] = first[length] + count[length];
  {
    int32_t fill[HUFFMAN_MAX_LENGTH + 1];
    std::memcpy(fill, first, sizeof fill);
    for (int32_t i = 0; i < s; ++i) {
      if (lengths[i]) sorted[fill[lengths[i]]++] = static_cast<int16_t>(i);
    }
  }

  // Tree cells, downward from the end, one level at a time: each level's
  // leaves lie below its internal cells, so its cells ascend in code order.
  int32_t pos = HuffmanTableSize(s, k);
  int32_t pairs = 0, pairs_base = 0;
  // Example: lengths 2, 1, 3, 3 for symbols 0 to 3 with k 2 (codes 10, 0, 110, 111) give size 12.
  // Symbols 2 and 3 fill cells 10 and 11, one pair at 10.
  for (int32_t length = HUFFMAN_MAX_LENGTH; length > k; --length) {
    for (int32_t j = pairs - 1; j >= 0; --j) table[--pos] = static_cast<int16_t>(-(pairs_base + 2 * j));
    for (int32_t i = first[length + 1] - 1; i >= first[length]; --i) table[--pos] = sorted[i];
    pairs = (count[length] + pairs) / 2;
    pairs_base = pos;
  }

  // Direct entries, downward from the top: pointers to the longest codes'
  // pairs, then each length's symbols, longest first.
  int32_t index = direct;
  // In the example entry 3 (prefix 11) gets -10, entry 2 gets 2 (symbol 0, length 2), and entries
  // 0 and 1 get 33. A complete code ends at index 0.
  for (int32_t j = pairs - 1; j >= 0; --j) table[--index] = static_cast<int16_t>(-(pairs_base + 2 * j));
  for (int32_t length = k; length >= 1; --length) {
    const int32_t span = 1 << (k - length);
    for (int32_t i = first[length + 1] - 1; i >= first[length]; --i) {
      index -= span;
      // The largest entry, 1023 * 32 + 31, is 32767, so 1024 symbols fit int16_t.
      const int16_t entry = static_cast<int16_t>(sorted[i] * 32 + length);
      for (int32_t e = 0; e < span; ++e) table[index + e] = entry;
    }
  }
  return TB_DECODE_OK;
}
