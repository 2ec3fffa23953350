#include "tablebase/compressed/huffman.h"

#include <cstring>

namespace {

constexpr int32_t kWindowBits = 32;
constexpr int32_t kRefillBits = 16;
// Width of the plain form's length values and of its zero-run counts.
constexpr int32_t kPlainWidthBits = 5;
constexpr int32_t kZeroRunBits = 4;
// Run symbols of the coded list, and the run counts of its second code.
constexpr int32_t kRunSymbolBase = 32;
constexpr int32_t kShortRunBase = 2;
constexpr uint64_t kLongRunBase = 33;

inline uint32_t FetchByte(HuffmanReader& r) {
  const uint32_t b = r.next < r.size ? r.data[r.next] : 0;
  ++r.next;
  return b;
}

inline void Consume(HuffmanReader& r, int32_t n) {
  r.window <<= n;
  r.bit_count -= n;
  if (r.bit_count < 1) {
    const uint32_t hi = FetchByte(r);
    const uint32_t two = hi << 8 | FetchByte(r);
    r.window |= two << -r.bit_count;
    r.bit_count += kRefillBits;
  }
}

TbDecodeError Broken(TbDecodeCheck check) { return TbError(check, TB_FILE_BROKEN); }

// Sets n further lengths to value, unless that passes the end.
TbDecodeError SetRun(uint8_t* lengths, int32_t& i, int32_t s, uint64_t n, uint8_t value, TbDecodeCheck check) {
  if (n > static_cast<uint64_t>(s - i)) return Broken(check);
  std::memset(lengths + i, value, n);
  i += static_cast<int32_t>(n);
  return TB_DECODE_OK;
}

TbDecodeError ReadPlainLengths(HuffmanReader& r, uint8_t* lengths, int32_t s) {
  const int32_t width = static_cast<int32_t>(HuffmanReadBits(r, kPlainWidthBits));
  if (width == 0) return Broken(TB_CHECK_ZERO_WIDTH);
  for (int32_t i = 0; i < s;) {
    const uint32_t length = HuffmanReadBits(r, width);
    if (length > kHuffmanMaxLength) return Broken(TB_CHECK_LENGTH_ABOVE_MAX);
    lengths[i++] = static_cast<uint8_t>(length);
    if (length == 0) {
      const TbDecodeError e = SetRun(lengths, i, s, HuffmanReadBits(r, kZeroRunBits), 0, TB_CHECK_ZERO_RUN_PAST_END);
      if (e) return e;
    }
  }
  return TB_DECODE_OK;
}

// A nested plain list defines two small codes: single lengths and runs of
// one length (A), and the counts of those runs (B).
TbDecodeError ReadCodedLengths(HuffmanReader& r, uint8_t* lengths, int32_t s) {
  uint8_t nested[2 * kHuffmanListCodeSymbols];
  TbDecodeError e = HuffmanReadLengths(r, nested, 2 * kHuffmanListCodeSymbols);
  if (e) return e;
  int16_t code_a[HuffmanTableSize(kHuffmanListCodeSymbols, kHuffmanListLookupBits)];
  int16_t code_b[HuffmanTableSize(kHuffmanListCodeSymbols, kHuffmanListLookupBits)];
  if ((e = HuffmanBuildTable(code_a, nested, kHuffmanListCodeSymbols, kHuffmanListLookupBits))) return e;
  if ((e = HuffmanBuildTable(code_b, nested + kHuffmanListCodeSymbols, kHuffmanListCodeSymbols,
                             kHuffmanListLookupBits))) {
    return e;
  }
  for (int32_t i = 0; i < s;) {
    const int32_t a = HuffmanReadSymbol(r, code_a, kHuffmanListLookupBits);
    if (a < kRunSymbolBase) {
      lengths[i++] = static_cast<uint8_t>(a);
      continue;
    }
    const int32_t b = HuffmanReadSymbol(r, code_b, kHuffmanListLookupBits);
    uint64_t run;
    if (b < kRunSymbolBase) {
      run = static_cast<uint64_t>(b) + kShortRunBase;
    } else {
      const int32_t extra = b - kRunSymbolBase;
      run = (uint64_t{1} << extra) + HuffmanReadBits(r, extra) + kLongRunBase;
    }
    if ((e = SetRun(lengths, i, s, run, static_cast<uint8_t>(a - kRunSymbolBase), TB_CHECK_RUN_PAST_END))) return e;
  }
  return TB_DECODE_OK;
}

}  // namespace

void HuffmanReaderStart(HuffmanReader& r, const uint8_t* data, uint32_t size, uint32_t start) {
  r.data = data;
  r.size = size;
  r.next = start;
  r.window = 0;
  for (int32_t i = 0; i < kWindowBits / 8; ++i) r.window = r.window << 8 | FetchByte(r);
  r.bit_count = kWindowBits - kRefillBits;
}

uint32_t HuffmanReadBits(HuffmanReader& r, int32_t n) {
  if (n > kRefillBits) {
    const uint32_t hi = HuffmanReadBits(r, kRefillBits);
    return hi << (n - kRefillBits) | HuffmanReadBits(r, n - kRefillBits);
  }
  if (n <= 0) return 0;
  const uint32_t v = r.window >> (kWindowBits - n);
  Consume(r, n);
  return v;
}

int32_t HuffmanReadSymbol(HuffmanReader& r, const int16_t* table, int32_t k) {
  int32_t v = table[r.window >> (kWindowBits - k)];
  if (v >= 0) {
    Consume(r, v & 31);
    return v >> 5;
  }
  Consume(r, k);
  while (v < 0) {
    const int32_t bit = static_cast<int32_t>(r.window >> (kWindowBits - 1));
    Consume(r, 1);
    v = table[-v + bit];
  }
  return v;
}

uint64_t HuffmanBitPosition(const HuffmanReader& r) {
  return uint64_t{r.next} * 8 - static_cast<uint64_t>(r.bit_count + kRefillBits);
}

TbDecodeError HuffmanReadLengths(HuffmanReader& reader, uint8_t* lengths, int32_t s) {
  if (s < 1 || s > kHuffmanMaxSymbols) return TbError(TB_CHECK_CODE_ARGUMENTS, TB_WRONG_CALL);
  if (HuffmanReadBits(reader, 1)) {
    std::memset(lengths, 0, s);
    return TB_DECODE_OK;
  }
  return s <= kHuffmanPlainListMax ? ReadPlainLengths(reader, lengths, s) : ReadCodedLengths(reader, lengths, s);
}

TbDecodeError HuffmanBuildTable(int16_t* table, const uint8_t* lengths, int32_t s, int32_t k) {
  constexpr int32_t kMaxLookupBits = 15;
  if (s < 1 || s > kHuffmanMaxSymbols || k < 1 || k > kMaxLookupBits) {
    return TbError(TB_CHECK_CODE_ARGUMENTS, TB_WRONG_CALL);
  }
  const int32_t direct = 1 << k;

  // Count the lengths.
  int32_t count[kHuffmanMaxLength + 1] = {};
  for (int32_t i = 0; i < s; ++i) {
    if (lengths[i] > kHuffmanMaxLength) return Broken(TB_CHECK_LENGTH_ABOVE_MAX);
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
    if (lengths[sym] != 1) return Broken(TB_CHECK_SINGLE_CODE_LENGTH);
    for (int32_t i = 0; i < direct; ++i) table[i] = static_cast<int16_t>(sym * 32);
    return TB_DECODE_OK;
  }

  // Completeness: the nodes of every level pair up, and one root is left.
  int32_t v = 0;
  for (int32_t length = kHuffmanMaxLength; length >= 1; --length) {
    v += count[length];
    if (v & 1) return Broken(TB_CHECK_CODE_UNPAIRED);
    v >>= 1;
  }
  if (v != 1) return Broken(TB_CHECK_CODE_SUM);

  // Symbols by (length, symbol): first[L] is where length L starts.
  int16_t sorted[kHuffmanMaxSymbols];
  int32_t first[kHuffmanMaxLength + 2] = {};
  for (int32_t length = 1; length <= kHuffmanMaxLength; ++length) first[length + 1] = first[length] + count[length];
  {
    int32_t fill[kHuffmanMaxLength + 1];
    std::memcpy(fill, first, sizeof fill);
    for (int32_t i = 0; i < s; ++i) {
      if (lengths[i]) sorted[fill[lengths[i]]++] = static_cast<int16_t>(i);
    }
  }

  // Tree cells, downward from the end, one level at a time: each level's
  // leaves lie below its internal cells, so its cells ascend in code order.
  int32_t pos = HuffmanTableSize(s, k);
  int32_t pairs = 0, pairs_base = 0;
  for (int32_t length = kHuffmanMaxLength; length > k; --length) {
    for (int32_t j = pairs - 1; j >= 0; --j) table[--pos] = static_cast<int16_t>(-(pairs_base + 2 * j));
    for (int32_t i = first[length + 1] - 1; i >= first[length]; --i) table[--pos] = sorted[i];
    pairs = (count[length] + pairs) / 2;
    pairs_base = pos;
  }

  // Direct entries, downward from the top: pointers to the longest codes'
  // pairs, then each length's symbols, longest first.
  int32_t index = direct;
  for (int32_t j = pairs - 1; j >= 0; --j) table[--index] = static_cast<int16_t>(-(pairs_base + 2 * j));
  for (int32_t length = k; length >= 1; --length) {
    const int32_t span = 1 << (k - length);
    for (int32_t i = first[length + 1] - 1; i >= first[length]; --i) {
      index -= span;
      const int16_t entry = static_cast<int16_t>(sorted[i] * 32 + length);
      for (int32_t e = 0; e < span; ++e) table[index + e] = entry;
    }
  }
  return TB_DECODE_OK;
}
