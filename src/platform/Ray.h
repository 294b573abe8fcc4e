/*
 * Plain value types for ray casts and box overlap tests.
 */
#pragma once

#include <glm/glm.hpp>

namespace Velmora::Platform {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    glm::vec3 At(float distance) const { return origin + direction * distance; }
};

// An axis-aligned box in world space.
struct Bounds {
    // No component may exceed its partner in max. Touching counts as overlap: x spans 0..1 and
    // 1..2 meet.
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    bool Overlaps(const Bounds& other) const {
        return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y &&
               min.z <= other.max.z && max.z >= other.min.z;
    }
};

}  // namespace Velmora::Platform
