/*
 * Narrows the owner's horizontal anchors around their centre in Start, and again from the same
 * stored bounds when the screen size changes.
 */
#include "ui/PortraitColumn.h"

#include <algorithm>

#include "platform/World.h"
#include "platform/ui/RectTransform.h"

namespace Velmora::Engine {

void PortraitColumn::Start() {
    if (const auto* rect = Owner().GetComponent<Platform::RectTransform>()) {
        _boundsX = {rect->anchorMin.x, rect->anchorMax.x};
    }
    Fit();
}

void PortraitColumn::Update() {
    if (GetWorld().Backend().ScreenSize() != _fittedScreen) {
        Fit();
    }
}

void PortraitColumn::Fit() {
    auto* rect = Owner().GetComponent<Platform::RectTransform>();
    // Recorded before the checks, so Update does not retry an unusable size every frame.
    _fittedScreen = GetWorld().Backend().ScreenSize();
    const glm::vec2 screen(_fittedScreen);
    if (rect == nullptr || screen.x <= 0.0f || screen.y <= 0.0f) {
        return;
    }
    // At 0.75 on 1920 x 1080 this is about 0.42, so anchors 0 and 1 become about 0.29 and 0.71; on
    // 1080 x 1920 it is about 1.33 and they stay.
    const float widest = _maxAspect * screen.y / screen.x;  // as a share of the screen width
    const float centre = (_boundsX.x + _boundsX.y) * 0.5f;
    const float half = std::min(_boundsX.y - _boundsX.x, widest) * 0.5f;
    rect->anchorMin.x = centre - half;
    rect->anchorMax.x = centre + half;
}

}  // namespace Velmora::Engine
