// Numbering men of one kind as an unordered set, in the combinatorial
// number system: the values are sorted ascending and the j-th smallest adds
// C(v, j). With every value below n the numbers fill 0 .. C(n, count) - 1
// without gaps; a single man's number is its value.
#pragma once
#include <cstdint>

namespace tb_group {

constexpr uint32_t Choose(uint32_t n, int32_t k) {
  return k == 1 ? n : (k == 2 ? n * (n - 1) / 2 : n * (n - 1) * (n - 2) / 6);
}

template <int32_t COUNT>
inline uint32_t SetNumber(uint32_t* v) {
  static_assert(COUNT >= 1 && COUNT <= 3, "a set of one to three men");
  if constexpr (COUNT >= 2) {
    for (int32_t i = 1; i < COUNT; ++i)
      for (int32_t j = i; j > 0 && v[j - 1] > v[j]; --j) {
        const uint32_t t = v[j];
        v[j] = v[j - 1];
        v[j - 1] = t;
      }
  }
  uint32_t number = 0;
  for (int32_t i = 0; i < COUNT; ++i) number += Choose(v[i], i + 1);
  return number;
}

// Runs of like men in a list of kinds, in the order of their places in a
// mixed-radix number, highest place first.
struct Runs {
  int32_t count = 0;
  int32_t start[3] = {};
  int32_t length[3] = {};
};

// In name order: the first run takes the highest place.
constexpr Runs RunsInOrder(const int32_t* kinds, int32_t men) {
  Runs runs;
  for (int32_t first = 0; first < men;) {
    int32_t length = 1;
    while (first + length < men && kinds[first + length] == kinds[first]) ++length;
    runs.start[runs.count] = first;
    runs.length[runs.count] = length;
    ++runs.count;
    first += length;
  }
  return runs;
}

// Like men above single men, each in name order.
constexpr Runs RunsLikeFirst(const int32_t* kinds, int32_t men) {
  const Runs in_order = RunsInOrder(kinds, men);
  Runs runs;
  for (int32_t pass = 0; pass < 2; ++pass)
    for (int32_t r = 0; r < in_order.count; ++r)
      if ((in_order.length[r] > 1) == (pass == 0)) {
        runs.start[runs.count] = in_order.start[r];
        runs.length[runs.count] = in_order.length[r];
        ++runs.count;
      }
  return runs;
}

}  // namespace tb_group
