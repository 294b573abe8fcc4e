/*
 * Works out where an interface element lies by climbing to its root canvas and applying each
 * element's anchors, pivot and scale on the way back down. Layout does this recursively and keeps
 * its last result; CanvasRect turns that into canvas units and GetScreenRect into pixels. The
 * layout's links and the topmost canvas are looked up again when the world's hierarchy version
 * changes. The public fields can be written at any time, because Layout compares them with the
 * cached copy before reusing a result.
 */
#include "platform/ui/RectTransform.h"

#include "platform/SameBits.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"

namespace Velmora::Platform {

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    pivot = {0.5f, 0.5f};
    // Margins of left 10 and right 30 in a parent 200 wide give sizeDelta.x = -40 and
    // anchoredPosition.x = -10. ChildLayout then makes the width 160 and puts the centre 90 from
    // the left edge, so the element spans 10 to 170.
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
    // Both anchor points are in the parent's local units, whose origin is the parent's pivot,
    // hence the start from rect.min and not from zero.
    const glm::vec2 low = parentMin + anchorMin * parent.rect.size;
    const glm::vec2 high = parentMin + anchorMax * parent.rect.size;
    const glm::vec2 size = (high - low) + sizeDelta;
    const glm::vec2 pivotInParent = low + (high - low) * pivot + anchoredPosition;
    const glm::vec2 scale(Owner().LocalScale());
    // The rectangle is kept relative to this element's own pivot, so scaling leaves the pivot in
    // place: a size of 100 with pivot 0.5 starts at -50. Scales multiply down the tree.
    return UiLayout{UiRect{-size * pivot, size},
                    UiSpace{parent.space.Apply(pivotInParent), parent.space.scale * scale}};
}

// Asked on every read of a layout: the common case stays inline, the search does not.
inline const RectTransform::Links& RectTransform::CurrentLinks() const {
    const std::uint64_t version = Owner().GetWorld().HierarchyVersion();
    if (_links.hierarchyVersion != version) {
        FindLinks(version);
    }
    return _links;
}

void RectTransform::FindLinks(std::uint64_t version) const {
    Links links;
    links.hierarchyVersion = version;
    if (const auto* canvas = Owner().GetComponent<Canvas>(); canvas != nullptr && canvas->IsRoot()) {
        links.ownRoot = canvas;
    }
    // The same search as LayoutOf, from the parent up.
    for (const SceneObject* node = Owner().Parent(); node != nullptr; node = node->Parent()) {
        // Tested before the canvas: an element that shares its object with a root canvas returns
        // that canvas's layout through its own ownRoot.
        if (const auto* rect = node->GetComponent<RectTransform>()) {
            links.parentRect = rect;
            break;
        }
        // A canvas that is not a root is stepped over. If the walk finds nothing, both parent
        // links stay null and Layout uses a default UiLayout as the parent.
        if (const auto* canvas = node->GetComponent<Canvas>(); canvas != nullptr && canvas->IsRoot()) {
            links.parentRoot = canvas;
            break;
        }
    }
    _links = links;
}

RectTransform::Inputs RectTransform::CurrentInputs() const {
    const glm::vec3& scale = Owner().LocalScale();
    return Inputs{anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, glm::vec2(scale.x, scale.y)};
}

UiLayout RectTransform::Layout(const glm::ivec2& screenSize) const {
    const Links& links = CurrentLinks();
    if (links.ownRoot != nullptr) {
        return links.ownRoot->RootLayout(screenSize);
    }
    const UiLayout parent = links.parentRect != nullptr   ? links.parentRect->Layout(screenSize)
                            : links.parentRoot != nullptr ? links.parentRoot->RootLayout(screenSize)
                                                          : UiLayout{};
    const Inputs inputs = CurrentInputs();
    // The screen size is not compared here: it reaches this element through the parent's layout,
    // so a resize that alters that layout also renews the cache.
    if (!_cached || !SameBits(inputs, _cachedInputs) || !SameBits(parent, _cachedParent)) {
        _cachedLayout = ChildLayout(parent);
        _cachedInputs = inputs;
        _cachedParent = parent;
        _cached = true;
    }
    return _cachedLayout;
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
    // A negative scale swaps the corners; Apply puts them back in order, so the size does not turn
    // negative.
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
    const std::uint64_t version = Owner().GetWorld().HierarchyVersion();
    if (_rootCanvasVersion != version) {
        _rootCanvas = nullptr;
        // The walk goes on past the first canvas it meets, so the last one written is the topmost.
        // A null result is kept as well, until the hierarchy changes.
        for (const SceneObject* node = &Owner(); node != nullptr; node = node->Parent()) {
            if (auto* canvas = node->GetComponent<Canvas>()) {
                _rootCanvas = canvas;
            }
        }
        _rootCanvasVersion = version;
    }
    return _rootCanvas;
}

}  // namespace Velmora::Platform
