#pragma once

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace Velmora::Platform {

enum class ScaleMode : std::uint8_t { ConstantPixelSize, ScaleWithScreenSize };
// How ScaleWithScreenSize meets a screen of another shape than the reference: blend the width and
// height ratios, or expand the canvas so that the whole reference rectangle fits on the screen.
enum class ScreenMatchMode : std::uint8_t { MatchWidthOrHeight, Expand };

// Sets how many screen pixels a canvas unit covers on a screen-space canvas of the same object.
// With ScaleWithScreenSize a layout authored at the reference resolution keeps its proportions:
// the factor blends (logarithmically) between the width ratio (match 0) and the height ratio (1).
class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0f;  // ConstantPixelSize
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;

    float ScaleFactor(const glm::ivec2& screenSize) const;

private:
    // Everything the factor is worked out from, bit for bit.
    using Key = std::array<std::uint32_t, 8>;

    Key KeyFor(const glm::ivec2& screenSize) const;
    float WorkOutScaleFactor(const glm::ivec2& screenSize) const;

    // The last factor worked out, and what from.
    mutable bool _memoValid = false;
    mutable Key _memo{};
    mutable float _memoFactor = 1.0f;
};

}  // namespace Velmora::Platform
