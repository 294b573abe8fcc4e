/*
 * Converts between an interface element's anchored position and the canvas point of its pivot.
 * Reading takes the offset of the element's layout; writing solves the anchor arithmetic backwards
 * within the parent's layout.
 */
#include "ui/UiPlacement.h"

#include "platform/World.h"
#include "platform/ui/RectTransform.h"

namespace Velmora::Engine {

namespace {
glm::ivec2 ScreenSizeOf(const Platform::RectTransform& rect) {
    return rect.GetWorld().Backend().ScreenSize();
}

// The layout of the nearest element above, whose rectangle the element is placed in.
Platform::UiLayout ParentLayout(const Platform::RectTransform& rect) {
    // Ancestors without a rectangle are passed over; with none found, a default layout is used.
    for (const Platform::SceneObject* node = rect.Owner().Parent(); node != nullptr; node = node->Parent()) {
        if (const auto* parent = node->GetComponent<Platform::RectTransform>()) {
            return parent->Layout(ScreenSizeOf(rect));
        }
    }
    return {};
}
}  // namespace

glm::vec2 CanvasPosition(const Platform::RectTransform& rect) {
    return rect.Layout(ScreenSizeOf(rect)).space.offset;
}

void SetCanvasPosition(Platform::RectTransform& rect, const glm::vec2& canvasPoint) {
    const Platform::UiLayout parent = ParentLayout(rect);
    // A parent scaled to zero on an axis counts as scale 1 there, which avoids a division by zero.
    const glm::vec2 scale = glm::vec2(parent.space.scale.x != 0.0f ? parent.space.scale.x : 1.0f,
                                      parent.space.scale.y != 0.0f ? parent.space.scale.y : 1.0f);
    const glm::vec2 inParent = (canvasPoint - parent.space.offset) / scale;
    const glm::vec2 low = parent.rect.min + rect.anchorMin * parent.rect.size;
    const glm::vec2 high = parent.rect.min + rect.anchorMax * parent.rect.size;
    // The anchored position is the distance from the pivot's place between the anchors. With
    // anchors at -100 and 100 and pivot 0.5 that place is 0, so a point at 30 gives 30.
    rect.anchoredPosition = inParent - (low + (high - low) * rect.pivot);
}

void SetParentKeepingPosition(Platform::RectTransform& rect, Platform::SceneObject& parent) {
    // Read before the move, because the layout depends on the parent.
    const glm::vec2 position = CanvasPosition(rect);
    rect.Owner().SetParent(&parent);
    SetCanvasPosition(rect, position);
}

}  // namespace Velmora::Engine
