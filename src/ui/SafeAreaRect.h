#pragma once

namespace Velmora::Platform {
class IBackend;
class RectTransform;
}  // namespace Velmora::Platform

namespace Velmora::Engine {

// The screen's safe area as a rectangle in pixels, from the bottom-left corner (x, y up).
struct SafeAreaRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static SafeAreaRect Of(Platform::IBackend& backend);
};

// An element's bottom and top offsets from its anchors; changing one keeps the other.
void SetOffsetMinY(Platform::RectTransform& rect, float offset);
void SetOffsetMaxY(Platform::RectTransform& rect, float offset);

}  // namespace Velmora::Engine
