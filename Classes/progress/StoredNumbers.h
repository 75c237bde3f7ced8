// Arithmetic on numbers that come back from the settings store. The store keeps 32-bit integers
// and a damaged or edited store can hold any of them, so counters saturate instead of wrapping
// and differences are taken in 64 bits and clamped back to what the store can keep.
#pragma once

#include <climits>
#include <cstdint>

namespace StoredNumbers {

inline int clampToInt(int64_t value) {
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// a + b, held at INT_MAX or INT_MIN instead of overflowing.
inline int add(int a, int64_t b) {
    return clampToInt(static_cast<int64_t>(a) + b);
}

} // namespace StoredNumbers
