// CompressTable: distances, parse, code, blocks.
#include <algorithm>
#include <stdexcept>

#include "tb_compress/writer.h"

namespace tbw {

namespace {

// Matches shorter than this are written as literals.
constexpr int MIN_MATCH = 2;
// A distance counts the bytes it could copy in runs at least this long.
constexpr int COVER_RUN = 4;
// At most this many blocks, spread over the table, are scanned to choose the distances.
constexpr size_t SAMPLE_BLOCKS = 16;
constexpr uint32_t SMALL_DISTANCES = 32;
// At most this many of the most frequent recurrence distances join the candidates.
constexpr uint32_t HISTOGRAM_PICKS = 64;

// symbol is a literal byte or a match code; extra_bits raw bits of extra follow its code.
struct Symbol {
  int symbol;
  uint32_t extra;
  int extra_bits;
};

// Rounds up: 10 bytes with block_bits 2 give (10 + 3) >> 2 = 3 blocks.
size_t BlockCount(size_t bytes, int block_bits) { return (bytes + (size_t{1} << block_bits) - 1) >> block_bits; }

// Candidates: every small distance, multiples of the board's rank and
// board sizes, and the distances at which 4-byte strings recur most.
std::vector<uint32_t> CandidateDistances(const Bytes& plain, int block_bits, const std::vector<size_t>& sample) {
  const uint32_t block = 1u << block_bits;
  std::vector<uint32_t> c;
  for (uint32_t d = 1; d <= SMALL_DISTANCES; ++d) c.push_back(d);
  for (uint32_t d = 8; d <= 512; d += 8) c.push_back(d);
  for (uint32_t d = 64; d < block; d += 64) c.push_back(d);

  std::vector<uint32_t> histogram(block, 0);
  std::vector<int32_t> last(1 << 16);
  for (size_t b : sample) {
    // Cleared per block, so a recurrence counts only inside one block and every counted distance
    // is below block.
    std::fill(last.begin(), last.end(), -1);
    const size_t begin = b << block_bits, end = std::min(plain.size(), begin + block);
    for (size_t i = begin; i + 4 <= end; ++i) {
      // last keeps the latest in-block offset of each 16-bit hash of four bytes; std::equal below
      // drops hash collisions.
      const uint32_t key = (plain[i] | plain[i + 1] << 8 | plain[i + 2] << 16 | uint32_t{plain[i + 3]} << 24) *
                           2654435761u >> 16;
      const int32_t at = last[key];
      last[key] = static_cast<int32_t>(i - begin);
      if (at >= 0 && std::equal(&plain[i], &plain[i] + 4, &plain[begin + at])) ++histogram[i - begin - at];
    }
  }
  std::vector<uint32_t> by_count;
  for (uint32_t d = 1; d < block; ++d) {
    if (histogram[d]) by_count.push_back(d);
  }
  // Most frequent first, ties to the shorter distance, so the same picks come out on every run.
  std::sort(by_count.begin(), by_count.end(),
            [&](uint32_t a, uint32_t b) { return histogram[a] != histogram[b] ? histogram[a] > histogram[b] : a < b; });
  if (by_count.size() > HISTOGRAM_PICKS) by_count.resize(HISTOGRAM_PICKS);
  c.insert(c.end(), by_count.begin(), by_count.end());
  std::sort(c.begin(), c.end());
  c.erase(std::unique(c.begin(), c.end()), c.end());
  // A distance of a block or more, such as a multiple of 8 up to 512 with 256-byte blocks, reaches
  // no byte of the same block.
  c.erase(std::remove_if(c.begin(), c.end(), [&](uint32_t d) { return d >= block; }), c.end());
  return c;
}

// Greedy parse of one block with the distances; one step lazy.
std::vector<Symbol> ParseBlock(const uint8_t* data, int size, const std::array<uint32_t, COMP_DISTANCE_COUNT>& dist) {
  // Tries each nonzero slot whose distance reaches no further back than the block start. A copy
  // may overlap itself, so d = 1 covers a run of one repeated byte. Only a strictly longer match
  // replaces the best, so a tie keeps the lower slot.
  auto longest = [&](int i, int* slot) {
    int best = 0;
    for (int s = 0; s < COMP_DISTANCE_COUNT; ++s) {
      const int d = static_cast<int>(dist[s]);
      if (d == 0 || d > i) continue;
      int len = 0;
      while (i + len < size && data[i + len] == data[i + len - d]) ++len;
      if (len > best) best = len, *slot = s;
    }
    return best;
  };
  std::vector<Symbol> out;
  for (int i = 0; i < size;) {
    int slot = 0, next_slot = 0;
    const int len = longest(i, &slot);
    // One step lazy: a literal is taken when the match is under two bytes or the match one byte
    // later is more than one byte longer. A 3-byte match followed by a 5-byte one becomes a
    // literal and then the 5.
    if (len < MIN_MATCH || (i + 1 < size && longest(i + 1, &next_slot) > len + 1)) {
      out.push_back({data[i], 0, 0});
      ++i;
      continue;
    }
    const MatchLength m = EncodeMatchLength(len);
    // Match symbols come after the literals, with COMP_LENGTH_CODES of them per slot.
    out.push_back({COMP_LITERAL_COUNT + slot * COMP_LENGTH_CODES + m.code, m.extra, m.extra_bits});
    i += len;
  }
  return out;
}

Bytes CodeBlock(const std::vector<Symbol>& symbols, const SymbolCode& code) {
  BitWriter w;
  for (const Symbol& s : symbols) {
    code.Write(w, s.symbol);
    w.Put(s.extra, s.extra_bits);
  }
  Bytes b = w.Data();
  // An empty result, as from a single-symbol code that writes no bits, is kept as one zero byte.
  if (b.empty()) b.push_back(0);
  return b;
}

}  // namespace

std::array<uint32_t, COMP_DISTANCE_COUNT> ChooseDistances(const Bytes& plain, int block_bits) {
  const size_t blocks = BlockCount(plain.size(), block_bits);
  std::vector<size_t> sample;
  // Sample indices are i * blocks / min(blocks, 16): 100 blocks give 0, 6, 12, ..., 93, and 16
  // blocks or fewer are all taken.
  for (size_t i = 0; i < std::min(blocks, SAMPLE_BLOCKS); ++i) sample.push_back(i * blocks / std::min(blocks, SAMPLE_BLOCKS));
  const std::vector<uint32_t> candidates = CandidateDistances(plain, block_bits, sample);

  // Coverage of each candidate over the sample, as bit sets.
  std::vector<size_t> starts;  // sample positions, block by block
  size_t positions = 0;
  for (size_t b : sample) {
    starts.push_back(positions);
    // Positions number the sampled bytes end to end, a short last block included, so each
    // candidate's coverage is one bit set.
    positions += std::min(plain.size() - (b << block_bits), size_t{1} << block_bits);
  }
  const size_t words = (positions + 63) / 64;
  std::vector<std::vector<uint64_t>> cover(candidates.size(), std::vector<uint64_t>(words, 0));
  for (size_t c = 0; c < candidates.size(); ++c) {
    const uint32_t d = candidates[c];
    for (size_t k = 0; k < sample.size(); ++k) {
      const uint8_t* data = plain.data() + (sample[k] << block_bits);
      const size_t size = std::min(plain.size() - (sample[k] << block_bits), size_t{1} << block_bits);
      // Each run of bytes equal to the byte d back that is at least COVER_RUN long sets its
      // positions.
      for (size_t i = d; i < size;) {
        if (data[i] != data[i - d]) {
          ++i;
          continue;
        }
        size_t j = i;
        while (j < size && data[j] == data[j - d]) ++j;
        if (j - i >= COVER_RUN) {
          for (size_t p = starts[k] + i; p < starts[k] + j; ++p) cover[c][p / 64] |= uint64_t{1} << (p % 64);
        }
        i = j;
      }
    }
  }

  // Greedy cover: each slot takes the distance that adds most bytes.
  std::array<uint32_t, COMP_DISTANCE_COUNT> chosen{};
  std::vector<uint64_t> covered(words, 0);
  std::vector<bool> taken(candidates.size(), false);
  // Greedy set cover: candidates are sorted, so a tie in gain goes to the shorter distance.
  for (int slot = 0; slot < COMP_DISTANCE_COUNT; ++slot) {
    size_t best = 0, best_gain = 0;
    for (size_t c = 0; c < candidates.size(); ++c) {
      if (taken[c]) continue;
      size_t gain = 0;
      for (size_t w = 0; w < words; ++w) gain += __builtin_popcountll(cover[c][w] & ~covered[w]);
      if (gain > best_gain) best_gain = gain, best = c;
    }
    // Left-over slots take the small distances not chosen yet.
    if (best_gain == 0) {
      for (size_t c = 0; c < candidates.size(); ++c) {
        if (!taken[c]) {
          best = c;
          break;
        }
      }
      if (taken[best]) break;
    }
    taken[best] = true;
    chosen[slot] = candidates[best];
    for (size_t w = 0; w < words; ++w) covered[w] |= cover[best][w];
  }
  return chosen;
}

Bytes CompressTable(const Bytes& plain, const CompressOptions& options) {
  if (plain.empty()) throw std::invalid_argument("a table holds at least one byte");
  const int e = options.block_bits;
  const size_t block = size_t{1} << e;
  const size_t n = BlockCount(plain.size(), e);

  CompParts parts;
  parts.block_bits = e;
  parts.distances = ChooseDistances(plain, e);
  // 10 bytes in 4-byte blocks give n = 3 and 10 - 8 = 2; a full last block gives the whole block
  // size.
  parts.last_decoded_size = static_cast<uint32_t>(plain.size() - (n - 1) * block);

  std::vector<std::vector<Symbol>> parsed(n);
  for (size_t b = 0; b < n; ++b) {
    const size_t size = std::min(block, plain.size() - b * block);
    parsed[b] = ParseBlock(plain.data() + b * block, static_cast<int>(size), parts.distances);
  }

  // Code from the symbols of all blocks, then again from those of the blocks
  // that shrank; a block that does not shrink under the final code is kept.
  std::vector<bool> coded(n, true);
  // Pass one codes every block, and a block not strictly smaller than its plain bytes is stored
  // plain. Pass two rebuilds the code from the blocks left and stores plain any that no longer
  // shrink under it; the parts from pass two are the ones kept.
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<uint64_t> freq(COMP_SYMBOL_COUNT, 0);
    for (size_t b = 0; b < n; ++b) {
      if (!coded[b]) continue;
      for (const Symbol& s : parsed[b]) ++freq[s.symbol];
    }
    const SymbolCode code(LimitedHuffmanLengths(freq, options.max_code_length));
    parts.lengths = code.lengths;
    parts.stored.assign(n, Bytes());
    parts.decoded.assign(n, Bytes());
    for (size_t b = 0; b < n; ++b) {
      const size_t size = std::min(block, plain.size() - b * block);
      // decoded holds the plain bytes of every block, since BuildCompFile takes their checksum.
      parts.decoded[b].assign(plain.begin() + b * block, plain.begin() + b * block + size);
      if (coded[b]) {
        Bytes c = CodeBlock(parsed[b], code);
        if (c.size() < size) {
          parts.stored[b] = std::move(c);
          continue;
        }
        coded[b] = false;
      }
      parts.stored[b] = parts.decoded[b];
    }
  }
  return BuildCompFile(parts);
}

}  // namespace tbw
