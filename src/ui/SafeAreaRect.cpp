/*
 * Turns the device's safe insets into a rectangle and moves single vertical edges of interface
 * elements. The edge functions work out the opposite edge first, then rebuild size and position
 * around it.
 */
#include "ui/SafeAreaRect.h"

#include <algorithm>

#include "platform/Backend.h"
#include "platform/ui/RectTransform.h"

namespace Velmora::Engine {

SafeAreaRect SafeAreaRect::Of(Platform::IBackend& backend) {
    const glm::vec2 screen(backend.ScreenSize());
    const Platform::SafeArea insets = backend.Device().SafeInsets();
    const float left = std::clamp(insets.left, 0.0f, screen.x);
    // Clamped to what the left inset leaves over, so the width can't fall below zero.
    const float right = std::clamp(insets.right, 0.0f, screen.x - left);
    const float bottom = std::clamp(insets.bottom, 0.0f, screen.y);
    const float top = std::clamp(insets.top, 0.0f, screen.y - bottom);
    return {left, bottom, screen.x - left - right, screen.y - top - bottom};
}

// offset min = anchoredPosition − sizeDelta × pivot, offset max = anchoredPosition + sizeDelta ×
// (1 − pivot): moving one edge changes the size and the position together.
void SetOffsetMinY(Platform::RectTransform& rect, float offset) {
    // With position 0, size 100 and pivot 0.5 the top is at 50; an offset of -30 gives size 80 and
    // position 10, and the top stays at 50.
    const float max = rect.anchoredPosition.y + rect.sizeDelta.y * (1.0f - rect.pivot.y);
    rect.sizeDelta.y = max - offset;
    rect.anchoredPosition.y = offset + rect.sizeDelta.y * rect.pivot.y;
}

void SetOffsetMaxY(Platform::RectTransform& rect, float offset) {
    const float min = rect.anchoredPosition.y - rect.sizeDelta.y * rect.pivot.y;
    rect.sizeDelta.y = offset - min;
    rect.anchoredPosition.y = min + rect.sizeDelta.y * rect.pivot.y;
}

}  // namespace Velmora::Engine
