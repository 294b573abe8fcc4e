#pragma once

#include <cstring>

#include <glm/glm.hpp>

namespace Velmora::Platform {

// glm's mat4 products done four lanes at a time. Each lane does the very operations glm does, in
// its order, so a result is bit for bit glm's (positions the simulator depends on go through
// here); glm's own code is compiled mostly one float at a time.
namespace Lanes {

using Float4 = float __attribute__((vector_size(16)));

inline Float4 Load(const glm::vec4& v) {
    Float4 lanes;
    std::memcpy(&lanes, &v, sizeof lanes);
    return lanes;
}

inline glm::vec4 Store(const Float4& lanes) {
    glm::vec4 v;
    std::memcpy(&v, &lanes, sizeof v);
    return v;
}

inline Float4 Splat(float value) {
    return Float4{value, value, value, value};
}

}  // namespace Lanes

// a * b, as glm computes it: column j is ((a0 b0j + a1 b1j) + a2 b2j) + a3 b3j.
inline glm::mat4 Multiply(const glm::mat4& a, const glm::mat4& b) {
    using namespace Lanes;
    const Float4 a0 = Load(a[0]);
    const Float4 a1 = Load(a[1]);
    const Float4 a2 = Load(a[2]);
    const Float4 a3 = Load(a[3]);
    glm::mat4 result;
    for (int j = 0; j < 4; ++j) {
        const glm::vec4& column = b[j];
        Float4 sum = a0 * Splat(column.x) + a1 * Splat(column.y);
        sum = sum + a2 * Splat(column.z);
        sum = sum + a3 * Splat(column.w);
        result[j] = Store(sum);
    }
    return result;
}

// m * v, as glm computes it: (m0 v0 + m1 v1) + (m2 v2 + m3 v3).
inline glm::vec4 Multiply(const glm::mat4& m, const glm::vec4& v) {
    using namespace Lanes;
    const Float4 low = Load(m[0]) * Splat(v.x) + Load(m[1]) * Splat(v.y);
    const Float4 high = Load(m[2]) * Splat(v.z) + Load(m[3]) * Splat(v.w);
    return Store(low + high);
}

}  // namespace Velmora::Platform
