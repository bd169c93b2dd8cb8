// Integer arithmetic on values that come from the store or from outside: results stick at the bounds of int
// instead of overflowing.
#pragma once

#include <climits>

namespace cc {

constexpr int SaturatingAdd(int a, int b) {
  int sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? INT_MAX : INT_MIN;
  return sum;
}

constexpr int SaturatingSub(int a, int b) {
  int difference = 0;
  if (__builtin_sub_overflow(a, b, &difference)) return b < 0 ? INT_MAX : INT_MIN;
  return difference;
}

}  // namespace cc
