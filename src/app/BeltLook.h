#pragma once

#include <cmath>

#include <glm/glm.hpp>

#include "catalogs/LocationLayout.h"
#include "platform/RenderList.h"

namespace Velmora::Platform {
class Template;
}

namespace Velmora::App {

// How the belts of a location look: width, colour, and the slats that show them moving.
struct BeltLook {
    float width = 1.0f;
    Platform::Color color;
    float slatSpacing = 0.5f;
    const Platform::Template* slat = nullptr;
    const LocationLayout::PaletteLayout* palette = nullptr;
};

// The turn about the vertical axis that faces `from` towards `to`, in degrees.
inline float YawTowards(const glm::vec3& from, const glm::vec3& to) {
    return glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
}

}  // namespace Velmora::App
