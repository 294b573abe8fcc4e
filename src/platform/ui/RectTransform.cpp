#include "platform/ui/RectTransform.h"

#include "platform/World.h"
#include "platform/ui/Canvas.h"

namespace Velmora::Platform {

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

void RectTransform::Anchor(const glm::vec2& anchorAndPivot, const glm::vec2& size,
                           const glm::vec2& position) {
    anchorMin = anchorAndPivot;
    anchorMax = anchorAndPivot;
    pivot = anchorAndPivot;
    sizeDelta = size;
    anchoredPosition = position;
}

UiLayout RectTransform::ChildLayout(const UiLayout& parent) const {
    const glm::vec2 parentMin = parent.rect.min;
    const glm::vec2 low = parentMin + anchorMin * parent.rect.size;
    const glm::vec2 high = parentMin + anchorMax * parent.rect.size;
    const glm::vec2 size = (high - low) + sizeDelta;
    const glm::vec2 pivotInParent = low + (high - low) * pivot + anchoredPosition;
    const glm::vec2 scale(Owner().LocalScale());
    return UiLayout{UiRect{-size * pivot, size},
                    UiSpace{parent.space.Apply(pivotInParent), parent.space.scale * scale}};
}

UiLayout RectTransform::Layout(const glm::ivec2& screenSize) const {
    if (const auto* canvas = Owner().GetComponent<Canvas>(); canvas != nullptr && canvas->IsRoot()) {
        return canvas->RootLayout(screenSize);
    }
    const SceneObject* parent = Owner().Parent();
    return ChildLayout(parent != nullptr ? LayoutOf(*parent, screenSize) : UiLayout{});
}

UiLayout RectTransform::LayoutOf(const SceneObject& object, const glm::ivec2& screenSize) {
    if (const auto* rect = object.GetComponent<RectTransform>()) {
        return rect->Layout(screenSize);
    }
    if (const auto* canvas = object.GetComponent<Canvas>(); canvas != nullptr && canvas->IsRoot()) {
        return canvas->RootLayout(screenSize);
    }
    return object.Parent() != nullptr ? LayoutOf(*object.Parent(), screenSize) : UiLayout{};
}

UiRect RectTransform::CanvasRect(const glm::ivec2& screenSize) const {
    const UiLayout layout = Layout(screenSize);
    return layout.space.Apply(layout.rect);
}

ScreenRect RectTransform::GetScreenRect() const {
    return GetScreenRect(GetWorld().Backend().ScreenSize());
}

ScreenRect RectTransform::GetScreenRect(const glm::ivec2& screenSize) const {
    const Canvas* canvas = RootCanvas();
    if (canvas == nullptr) {
        return {};
    }
    return canvas->ToScreen(CanvasRect(screenSize), screenSize).value_or(ScreenRect{});
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    for (const SceneObject* node = &Owner(); node != nullptr; node = node->Parent()) {
        if (auto* canvas = node->GetComponent<Canvas>()) {
            found = canvas;
        }
    }
    return found;
}

}  // namespace Velmora::Platform
