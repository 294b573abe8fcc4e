/*
 * Sets the element's anchors once to the safe area's share of the screen, then moves the edges
 * that are to ignore it. The fractions apply to the parent, so the parent has to span the whole
 * screen.
 */
#include "ui/SetCanvasBounds.h"

#include "platform/World.h"
#include "platform/ui/RectTransform.h"
#include "ui/SafeAreaRect.h"

namespace Velmora::Engine {

void SetCanvasBounds::Start() {
    myRectTransform = Owner().GetComponent<Platform::RectTransform>();
    Platform::RectTransform* rect = myRectTransform.Get();
    const glm::ivec2 screen = GetWorld().Backend().ScreenSize();
    if (rect == nullptr || screen.x <= 0 || screen.y <= 0) {
        return;
    }
    const SafeAreaRect safe = SafeAreaRect::Of(GetWorld().Backend());
    const glm::vec2 size(screen);
    // The safe rectangle's own corners, as fractions of the screen.
    rect->anchorMin = {safe.x / size.x, safe.y / size.y};
    // On a screen 2400 high, a safe area from 60 to 2340 gives anchors at 0.025 and 0.975.
    rect->anchorMax = {(safe.x + safe.width) / size.x, (safe.y + safe.height) / size.y};
    if (!top) {
        rect->anchorMax.y = 1.0f;
        SetOffsetMaxY(*rect, 0.0f);
    }
    if (!bottom) {
        rect->anchorMin.y = 0.0f;
        SetOffsetMinY(*rect, 0.0f);
    }
}

}  // namespace Velmora::Engine
