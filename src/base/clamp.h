// Holding a number within a range: the nearest end of the range stands for
// a value beyond it, so that a number too large for its field saturates
// instead of wrapping.
#pragma once
#include <limits>
#include <type_traits>

// v within lo..hi.
template <typename T>
constexpr T Clamp(T v, T lo, T hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}

// v as a narrower signed type, held within that type's range.
template <typename To, typename From>
constexpr To Saturate(From v) {
  static_assert(std::is_signed_v<To> && std::is_signed_v<From> && sizeof(To) <= sizeof(From),
                "a signed number into a signed type no wider");
  return static_cast<To>(Clamp<From>(v, std::numeric_limits<To>::min(), std::numeric_limits<To>::max()));
}
