// Plain table contents for the compressed-file tests, the benchmark and the
// fuzz seeds: random bytes, table-like values, repetitive and skewed data.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace tbw {

inline std::vector<uint8_t> RandomBytes(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> v(n);
  for (uint8_t& b : v) b = static_cast<uint8_t>(rng());
  return v;
}

// Resembles a distance-to-mate table of a four-man class: the index runs
// over the squares of the men, fastest first; values depend on where the
// men stand, with long drawn stretches, broken positions marked by a fixed
// value, small distances far more common than large ones, and one entry in
// noise_period replaced by a random value.
inline std::vector<uint8_t> TableLikeBytes(size_t n, uint32_t seed, uint32_t noise_period = 97) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> v(n);
  auto file = [](int sq) { return sq & 7; };
  auto rank = [](int sq) { return sq >> 3; };
  for (size_t i = 0; i < n; ++i) {
    const int a = static_cast<int>(i & 63), b = static_cast<int>((i >> 6) & 63), c = static_cast<int>((i >> 12) & 63);
    const int d = static_cast<int>(i >> 18);
    int value;
    if (a == b || a == c || b == c) {
      value = 0;  // men on one square: never probed, stored as a draw
    } else if ((c + d) % 5 == 0 || (rank(c) > 5 && file(b) < 2)) {
      value = 0;  // drawn region
    } else {
      const int dist = std::max(std::abs(file(a) - file(c)), std::abs(rank(a) - rank(c))) +
                       (std::abs(file(b) - file(c)) + std::abs(rank(b) - rank(c))) / 2;
      value = 1 + (dist * 3 + d) % 23;
      if ((a ^ d) & 1) value = -value;
    }
    if (rng() % noise_period == 0) value = static_cast<int>(rng() % 60) - 30;
    v[i] = static_cast<uint8_t>(static_cast<int8_t>(value));
  }
  return v;
}

inline std::vector<uint8_t> RepetitiveBytes(size_t n, int period) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>((i % period) * 7 + 1);
  return v;
}

// Value k with probability about 2^-(k+1): its code lengths grow past the
// decode table's direct lookup.
inline std::vector<uint8_t> SkewedBytes(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> v(n);
  for (uint8_t& b : v) {
    const uint32_t r = rng();
    b = static_cast<uint8_t>(r == 0 ? 32 : __builtin_ctz(r));
  }
  return v;
}

}  // namespace tbw
