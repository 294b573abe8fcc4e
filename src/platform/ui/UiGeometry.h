#pragma once

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "platform/RenderList.h"

namespace Velmora::Platform {

class Graphic;

// A rectangle in canvas units with y up: `min` is its bottom-left corner.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};
};

// Maps an element's local units (relative to its pivot) into its canvas's units: scale, then offset.
struct UiSpace {
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};

    glm::vec2 Apply(const glm::vec2& local) const { return offset + scale * local; }
    UiRect Apply(const UiRect& rect) const {
        const glm::vec2 a = Apply(rect.min);
        const glm::vec2 b = Apply(rect.min + rect.size);
        return {glm::min(a, b), glm::abs(b - a)};
    }
};

// Where an element lies: its rectangle in its own local units and the map into canvas units.
struct UiLayout {
    UiRect rect;
    UiSpace space;
};

// One visible graphic of a canvas, as drawing and hit-testing both see it.
struct UiElement {
    Graphic* graphic = nullptr;
    ScreenRect screen;
    float pixelsPerUnit = 1.0f;  // screen pixels per local unit of the graphic
    float alpha = 1.0f;          // product of the canvas groups above it
    bool raycastable = false;    // a raycast target whose groups all block raycasts
};

// Where a canvas puts an element's rectangle on the screen (empty behind the camera), and how many
// pixels one canvas unit covers there.
struct ScreenPlacement {
    std::optional<ScreenRect> screen;
    float pixelsPerCanvasUnit = 0.0f;
};

// A placement kept on an element with what it was worked out from: the canvas's screen mapping (an
// id that changes whenever the mapping does, 0 for none) and the rectangle in canvas units.
struct KeptPlacement {
    std::uint64_t mapping = 0;
    UiRect rect;
    ScreenPlacement placement;
};

inline bool Contains(const ScreenRect& rect, const glm::vec2& point) {
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y &&
           point.y < rect.y + rect.height;
}

}  // namespace Velmora::Platform
