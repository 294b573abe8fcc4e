#pragma once

#include <cstring>
#include <type_traits>

namespace Velmora::Platform {

// Bit-for-bit equality of plain values (vectors, matrices, bounds, rectangles of floats): what a
// cache kept by float inputs compares, since == takes -0 for +0 and never matches a NaN. For types
// without padding bytes.
template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace Velmora::Platform
