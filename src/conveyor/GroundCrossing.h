#pragma once

#include <optional>

#include <glm/glm.hpp>

namespace Velmora::Engine {

// A point's place on the ground plane (its x and z).
inline glm::vec2 Ground(const glm::vec3& point) {
    return glm::vec2(point.x, point.z);
}

// Where two ground segments p–q and a–b cross, as the shares along each (both in 0..1, ends
// included); parallel segments never cross.
struct GroundCrossing {
    float alongPQ = 0.0f;
    float alongAB = 0.0f;
};

inline std::optional<GroundCrossing> CrossGroundSegments(const glm::vec2& p, const glm::vec2& q,
                                                         const glm::vec2& a, const glm::vec2& b) {
    auto cross = [](const glm::vec2& u, const glm::vec2& v) { return u.x * v.y - u.y * v.x; };
    const glm::vec2 r = q - p;
    const glm::vec2 s = b - a;
    const float denominator = cross(r, s);
    if (denominator == 0.0f) {
        return std::nullopt;
    }
    const glm::vec2 offset = a - p;
    const GroundCrossing crossing{cross(offset, s) / denominator, cross(offset, r) / denominator};
    if (crossing.alongPQ < 0.0f || crossing.alongPQ > 1.0f || crossing.alongAB < 0.0f ||
        crossing.alongAB > 1.0f) {
        return std::nullopt;
    }
    return crossing;
}

}  // namespace Velmora::Engine
