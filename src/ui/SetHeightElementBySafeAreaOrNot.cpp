/*
 * Compares the safe area's height with the screen's once at the start and, if they differ, applies
 * the authored values; insets at the sides alone change nothing.
 */
#include "ui/SetHeightElementBySafeAreaOrNot.h"

#include "platform/World.h"
#include "platform/ui/RectTransform.h"
#include "ui/SafeAreaRect.h"

namespace Velmora::Engine {

void SetHeightElementBySafeAreaOrNot::Start() {
    auto* rect = Owner().GetComponent<Platform::RectTransform>();
    if (rect == nullptr ||
        SafeAreaRect::Of(GetWorld().Backend()).height == static_cast<float>(GetWorld().Backend().ScreenSize().y)) {
        return;
    }
    if (_isOffsetTop) {
        SetOffsetMaxY(*rect, -static_cast<float>(_offsetTop));
    }
    // Comes after the offset, so with both switches on this height replaces the size the offset
    // produced.
    if (_isHeight) {
        rect->sizeDelta.y = static_cast<float>(_height);
    }
}

}  // namespace Velmora::Engine
