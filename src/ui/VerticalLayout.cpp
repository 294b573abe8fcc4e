/*
 * Places the child rectangles anew on each LateUpdate, so added, removed or resized rows are
 * picked up without any notification.
 */
#include "ui/VerticalLayout.h"

#include "platform/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace Velmora::Engine {

void VerticalLayout::LateUpdate() {
    float top = -_padding;
    for (Platform::SceneObject* child : Owner().Children()) {
        auto* rect = child->GetComponent<Platform::RectTransform>();
        // A skipped child leaves no gap, since the running top does not move.
        if (rect == nullptr || !child->ActiveSelf() || !child->IsAlive()) {
            continue;
        }
        rect->anchorMin = {0.0f, 1.0f};
        rect->anchorMax = {1.0f, 1.0f};
        rect->pivot = {0.5f, 1.0f};
        rect->anchoredPosition = {0.0f, top};
        // Lower rows have smaller y: with padding 10, spacing 5 and a first row 40 high, the
        // second row starts at -55.
        top -= rect->sizeDelta.y + _spacing;
    }
}

}  // namespace Velmora::Engine
