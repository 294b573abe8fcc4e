#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace Velmora::Platform {

enum class ScaleMode : std::uint8_t { ConstantPixelSize, ScaleWithScreenSize };

// Sets how many screen pixels a canvas unit covers on a screen-space canvas of the same object.
// With ScaleWithScreenSize a layout authored at the reference resolution keeps its proportions:
// the factor blends (logarithmically) between the width ratio (match 0) and the height ratio (1).
class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0f;  // ConstantPixelSize
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;

    float ScaleFactor(const glm::ivec2& screenSize) const;
};

}  // namespace Velmora::Platform
