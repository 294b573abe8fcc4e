#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace Velmora {

// Float equality within a relative millionth, or within eight of the smallest positive float near 0.
inline bool Approximately(float a, float b) {
    const float tolerance = std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                                     std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

}  // namespace Velmora
