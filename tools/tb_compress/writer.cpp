/*
 * Writes the compressed table file. BitWriter packs bits from each byte's top bit down.
 * LimitedHuffmanLengths and CanonicalCodes turn symbol counts into canonical codes, which
 * SymbolCode holds and writes. WriteCodeLengths stores a length list either as plain fixed-width
 * values with zero runs or, for long lists, through two nested codes. BuildCompFile lays out the
 * fixed header, a CRC pair per block, the packed size and distance fields, the length list and the
 * header CRC, then appends the stored blocks. BlockWriter builds single blocks by hand with the
 * same symbol numbering, and LayoutOf finds the offsets again in a built file.
 */
#include "tb_compress/writer.h"

#include <algorithm>
#include <queue>
#include <stdexcept>

#include "tablebase/compressed/comp_crc.h"

namespace tbw {

// Writes the low n bits of value, highest first, opening a zero byte whenever bits_ is a multiple
// of 8: Put(5, 3) on an empty writer gives 0xA0.
void BitWriter::Put(uint64_t value, int n) {
  for (int i = n - 1; i >= 0; --i) {
    if (bits_ % 8 == 0) bytes_.push_back(0);
    if ((value >> i) & 1) bytes_.back() |= static_cast<uint8_t>(0x80 >> (bits_ % 8));
    ++bits_;
  }
}

// Any character other than '1' writes a 0 bit.
void BitWriter::Bits(const std::string& text) {
  for (char c : text) Put(c == '1', 1);
}

std::vector<uint32_t> CanonicalCodes(const Bytes& lengths) {
  // As DEFLATE assigns them: the first code of each length follows the
  // last code of the shorter lengths.
  uint32_t count[HUFFMAN_MAX_LENGTH + 2] = {};
  for (uint8_t l : lengths) ++count[l];
  // Unused symbols have length 0, and clearing their count keeps them from shifting the codes.
  count[0] = 0;
  uint32_t next[HUFFMAN_MAX_LENGTH + 2] = {};
  uint32_t code = 0;
  for (int l = 1; l <= HUFFMAN_MAX_LENGTH; ++l) {
    code = (code + count[l - 1]) << 1;
    next[l] = code;
  }
  std::vector<uint32_t> codes(lengths.size(), 0);
  for (size_t s = 0; s < lengths.size(); ++s) {
    // Codes of one length go out in symbol order. Lengths {2, 1, 3, 3} give next 0, 2 and 6, so
    // symbol 1 gets 0, symbol 0 gets 10, and symbols 2 and 3 get 110 and 111.
    if (lengths[s]) codes[s] = next[lengths[s]]++;
  }
  return codes;
}

namespace {

// Depths of the leaves of a Huffman tree over the used symbols.
Bytes HuffmanDepths(const std::vector<uint64_t>& freq) {
  struct Node {
    uint64_t weight;
    // Leaves take their creation index and joined nodes a later one, so equal weights pop leaves
    // first and lower symbols before higher.
    int order;  // ties: lower first, so the tree is the same on every run
    int index;
  };
  auto later = [](const Node& a, const Node& b) {
    return a.weight != b.weight ? a.weight > b.weight : a.order > b.order;
  };
  std::priority_queue<Node, std::vector<Node>, decltype(later)> q(later);
  std::vector<int> parent;
  std::vector<int> leaf_of(freq.size(), -1);
  for (size_t s = 0; s < freq.size(); ++s) {
    if (!freq[s]) continue;
    leaf_of[s] = static_cast<int>(parent.size());
    q.push({freq[s], static_cast<int>(parent.size()), static_cast<int>(parent.size())});
    parent.push_back(-1);
  }
  while (q.size() > 1) {
    const Node a = q.top();
    q.pop();
    const Node b = q.top();
    q.pop();
    const int n = static_cast<int>(parent.size());
    parent.push_back(-1);
    // parent numbers leaves first and joined nodes after them; the last node made is the root,
    // with parent -1.
    parent[a.index] = parent[b.index] = n;
    q.push({a.weight + b.weight, n, n});
  }
  Bytes depth(freq.size(), 0);
  for (size_t s = 0; s < freq.size(); ++s) {
    if (leaf_of[s] < 0) continue;
    int d = 0;
    for (int i = leaf_of[s]; parent[i] >= 0; i = parent[i]) ++d;
    // The depth is the number of steps to the root, capped at 255 to fit a byte.
    depth[s] = static_cast<uint8_t>(std::min(d, 255));
  }
  return depth;
}

}  // namespace

Bytes LimitedHuffmanLengths(const std::vector<uint64_t>& freq, int limit) {
  const size_t used = std::count_if(freq.begin(), freq.end(), [](uint64_t f) { return f != 0; });
  Bytes lengths(freq.size(), 0);
  if (used == 0) return lengths;
  // A lone symbol would get depth 0 from the tree, so it is given length 1 directly.
  if (used == 1) {
    lengths[std::find_if(freq.begin(), freq.end(), [](uint64_t f) { return f != 0; }) - freq.begin()] = 1;
    return lengths;
  }
  // Flatten the frequencies until the deepest leaf fits the limit.
  std::vector<uint64_t> f = freq;
  for (;;) {
    lengths = HuffmanDepths(f);
    if (*std::max_element(lengths.begin(), lengths.end()) <= limit) return lengths;
    for (uint64_t& x : f) {
      // (x + 1) / 2 keeps every used count nonzero while narrowing the gaps between counts, which
      // makes the tree shallower until the deepest leaf fits the limit.
      if (x) x = (x + 1) / 2;
    }
  }
}

SymbolCode::SymbolCode(Bytes l) : lengths(std::move(l)), codes(CanonicalCodes(lengths)) {
  // With exactly one symbol coded, Write puts no bits for it.
  single = std::count_if(lengths.begin(), lengths.end(), [](uint8_t x) { return x != 0; }) == 1;
}

void SymbolCode::Write(BitWriter& w, int symbol) const {
  // A symbol beyond lengths makes at() throw as well.
  if (lengths.at(symbol) == 0) throw std::logic_error("symbol without a code");
  if (!single) w.Put(codes[symbol], lengths[symbol]);
}

namespace {

constexpr int PLAIN_WIDTH_BITS = 5;
constexpr int ZERO_RUN_BITS = 4;
constexpr int ZERO_RUN_MAX = (1 << ZERO_RUN_BITS) - 1;
constexpr int RUN_SYMBOL_BASE = 32;
// Runs of 2..33 equal lengths take run symbols 0..31; longer runs take RUN_SYMBOL_BASE plus the
// width of the excess, followed by extra bits.
constexpr int SHORT_RUN_MAX = 33;
constexpr int LIST_CODE_LIMIT = 15;

// The number of significant bits: 0 gives 0 and 5 gives 3.
int BitWidth(uint32_t v) {
  int w = 0;
  while (v >> w) ++w;
  return w;
}

// Each length takes width bits, and each zero is followed by a 4-bit count of up to 15 further
// zeros. {3, 0, 0, 0, 2} gives width 2, then 11, 00, 0010, 10.
void WritePlainLengths(BitWriter& w, const Bytes& lengths) {
  const int width = std::max(1, BitWidth(*std::max_element(lengths.begin(), lengths.end())));
  w.Put(width, PLAIN_WIDTH_BITS);
  for (size_t i = 0; i < lengths.size();) {
    w.Put(lengths[i], width);
    if (lengths[i++] != 0) continue;
    int zeros = 0;
    while (i < lengths.size() && lengths[i] == 0 && zeros < ZERO_RUN_MAX) ++zeros, ++i;
    w.Put(zeros, ZERO_RUN_BITS);
  }
}

struct ListToken {
  int value;
  int run;  // 1: a single length
};

// Equal neighbours form tokens. A run of one is code a's symbol for its value; a longer run is a's
// RUN_SYMBOL_BASE + value, then code b's run symbol and its extra bits. The lengths of both codes
// go first, through WriteCodeLengths.
void WriteCodedLengths(BitWriter& w, const Bytes& lengths) {
  std::vector<ListToken> tokens;
  for (size_t i = 0; i < lengths.size();) {
    size_t j = i;
    while (j < lengths.size() && lengths[j] == lengths[i]) ++j;
    tokens.push_back({lengths[i], static_cast<int>(j - i)});
    i = j;
  }
  auto run_symbol = [](int run, uint32_t* extra, int* extra_bits) {
    *extra = 0;
    *extra_bits = 0;
    // Run 34 gives symbol 32 with 0 extra bits; run 40 leaves 7 past 33, so c = 2, extra = 3 in 2
    // bits, and the symbol is 34.
    if (run <= SHORT_RUN_MAX) return run - 2;
    const int c = BitWidth(static_cast<uint32_t>(run - SHORT_RUN_MAX)) - 1;
    *extra = static_cast<uint32_t>(run - SHORT_RUN_MAX - (1 << c));
    *extra_bits = c;
    return RUN_SYMBOL_BASE + c;
  };
  std::vector<uint64_t> freq_a(HUFFMAN_LIST_CODE_SYMBOLS, 0), freq_b(HUFFMAN_LIST_CODE_SYMBOLS, 0);
  for (const ListToken& t : tokens) {
    if (t.run == 1) {
      ++freq_a[t.value];
    } else {
      uint32_t extra;
      int bits;
      ++freq_a[RUN_SYMBOL_BASE + t.value];
      ++freq_b[run_symbol(t.run, &extra, &bits)];
    }
  }
  const SymbolCode a(LimitedHuffmanLengths(freq_a, LIST_CODE_LIMIT));
  const SymbolCode b(LimitedHuffmanLengths(freq_b, LIST_CODE_LIMIT));
  Bytes nested = a.lengths;
  nested.insert(nested.end(), b.lengths.begin(), b.lengths.end());
  WriteCodeLengths(w, nested);
  for (const ListToken& t : tokens) {
    if (t.run == 1) {
      a.Write(w, t.value);
      continue;
    }
    uint32_t extra;
    int bits;
    const int sym = run_symbol(t.run, &extra, &bits);
    a.Write(w, RUN_SYMBOL_BASE + t.value);
    b.Write(w, sym);
    w.Put(extra, bits);
  }
}

}  // namespace

void WriteCodeLengths(BitWriter& w, const Bytes& lengths) {
  // A leading 1 means every length is 0 and nothing follows; a 0 is followed by a plain list for
  // up to HUFFMAN_PLAIN_LIST_MAX entries, or a coded list beyond that.
  if (std::all_of(lengths.begin(), lengths.end(), [](uint8_t l) { return l == 0; })) {
    w.Put(1, 1);
    return;
  }
  w.Put(0, 1);
  if (lengths.size() <= static_cast<size_t>(HUFFMAN_PLAIN_LIST_MAX)) {
    WritePlainLengths(w, lengths);
  } else {
    WriteCodedLengths(w, lengths);
  }
}

MatchLength EncodeMatchLength(int length) {
  constexpr int PLAIN_MAX = 15, LONG_BASE = 14;
  if (length < 1) throw std::logic_error("match length below one");
  if (length <= PLAIN_MAX) return {length - 1, 0, 0};
  const int x = BitWidth(static_cast<uint32_t>(length - LONG_BASE)) - 1;
  // Lengths 1..15 give code length - 1. Longer ones give 14 + x with x extra bits: 16 gives code
  // 15 and extra 0 in one bit, 17 gives extra 1, and 18 gives code 16 and extra 0 in two bits.
  return {LONG_BASE + x, static_cast<uint32_t>(length - LONG_BASE - (1 << x)), x};
}

BlockWriter& BlockWriter::Literal(uint8_t b) {
  code_.Write(w_, b);
  return *this;
}

BlockWriter& BlockWriter::Match(int slot, int length) {
  const MatchLength m = EncodeMatchLength(length);
  return RawMatch(slot, m.code, m.extra, m.extra_bits);
}

// Length code and extra bits are written as given, without the checks EncodeMatchLength makes.
BlockWriter& BlockWriter::RawMatch(int slot, int length_code, uint32_t extra, int extra_bits) {
  code_.Write(w_, COMP_LITERAL_COUNT + slot * COMP_LENGTH_CODES + length_code);
  w_.Put(extra, extra_bits);
  return *this;
}

Bytes BlockWriter::Finish() const {
  Bytes b = w_.Data();
  // Like CodeBlock, an empty block comes out as one zero byte.
  if (b.empty()) b.push_back(0);
  return b;
}

void PutBe32(Bytes& b, size_t at, uint32_t v) {
  // Big-endian; at() throws when the four bytes pass the end of b.
  for (int i = 0; i < 4; ++i) b.at(at + i) = static_cast<uint8_t>(v >> (24 - 8 * i));
}

uint32_t GetBe32(const Bytes& b, size_t at) {
  return uint32_t{b.at(at)} << 24 | uint32_t{b.at(at + 1)} << 16 | uint32_t{b.at(at + 2)} << 8 | b.at(at + 3);
}

Bytes BuildCompFile(const CompParts& p) {
  CompCrcBuildTable();
  const uint32_t n = static_cast<uint32_t>(p.stored.size());
  const uint32_t mask = (1u << p.block_bits) - 1;
  Bytes file(COMP_HEADER_FIXED_SIZE, 0);
  std::copy(COMP_BANNER, COMP_BANNER + COMP_BANNER_SIZE, file.begin());
  file[offsetof(CompHeader, block_bits)] = static_cast<uint8_t>(p.block_bits);
  file[offsetof(CompHeader, distance_count)] = COMP_DISTANCE_COUNT;
  PutBe32(file, offsetof(CompHeader, block_count), n);
  PutBe32(file, offsetof(CompHeader, magic), COMP_MAGIC);

  for (uint32_t i = 0; i < n; ++i) {
    const Bytes& stored = p.stored[i];
    // A block with no decoded entry takes its stored bytes for the decoded CRC.
    const Bytes& decoded = i < p.decoded.size() ? p.decoded[i] : stored;
    file.resize(file.size() + COMP_BLOCK_CRC_BYTES);
    // Each pair is the CRC of the decoded bytes followed by that of the stored bytes, written at
    // the end of the bytes just added.
    PutBe32(file, file.size() - 8, CompCrcUpdate(decoded.data(), static_cast<int32_t>(decoded.size()), 0));
    PutBe32(file, file.size() - 4, CompCrcUpdate(stored.data(), static_cast<int32_t>(stored.size()), 0));
  }
  BitWriter fields;
  // Every field is masked to block_bits, so a size of exactly one block is written as 0.
  for (const Bytes& stored : p.stored) fields.Put(stored.size() & mask, p.block_bits);
  fields.Put(p.last_decoded_size & mask, p.block_bits);
  for (uint32_t d : p.distances) fields.Put(d & mask, p.block_bits);
  file.insert(file.end(), fields.Data().begin(), fields.Data().end());

  // Given list_bytes replace the list made from p.lengths.
  if (p.list_bytes.empty()) {
    BitWriter list;
    WriteCodeLengths(list, p.lengths);
    file.insert(file.end(), list.Data().begin(), list.Data().end());
  } else {
    file.insert(file.end(), p.list_bytes.begin(), p.list_bytes.end());
  }

  file.resize(file.size() + COMP_HEADER_CRC_BYTES);
  // The header length counts every byte through the header CRC and must be written before
  // FixHeaderCrc reads it back.
  PutBe32(file, offsetof(CompHeader, header_length), static_cast<uint32_t>(file.size()));
  FixHeaderCrc(file);
  for (const Bytes& stored : p.stored) file.insert(file.end(), stored.begin(), stored.end());
  return file;
}

void FixHeaderCrc(Bytes& file) {
  CompCrcBuildTable();
  const uint32_t h = GetBe32(file, offsetof(CompHeader, header_length));
  // The CRC covers every header byte before its own four, the header length field included.
  PutBe32(file, h - 4, CompCrcUpdate(file.data(), static_cast<int32_t>(h - 4), 0));
}

CompLayout LayoutOf(const Bytes& file) {
  CompLayout l;
  l.header_length = GetBe32(file, offsetof(CompHeader, header_length));
  l.block_count = GetBe32(file, offsetof(CompHeader, block_count));
  const uint32_t e = file.at(offsetof(CompHeader, block_bits));
  l.fields_at = COMP_HEADER_FIXED_SIZE + COMP_BLOCK_CRC_BYTES * l.block_count;
  // The list starts after block_count + 1 + COMP_DISTANCE_COUNT fields of e bits each, rounded up
  // to whole bytes.
  l.list_at = l.fields_at + ((l.block_count + 1 + COMP_DISTANCE_COUNT) * e + 7) / 8;
  return l;
}

}  // namespace tbw
