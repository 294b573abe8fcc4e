#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/RenderList.h"
#include "platform/ui/UiGeometry.h"

namespace Velmora::Platform {

class Canvas;

// Places an interface element inside its parent's rectangle, in canvas units with y up.
// Anchors are fractions of the parent's rectangle, (0, 0) its bottom-left corner and (1, 1) its
// top-right; the pivot is a fraction of this rectangle. With equal anchors the size is sizeDelta
// and anchoredPosition is the pivot's offset from the anchor point; with spread anchors sizeDelta
// is added to the anchors' span. The object's local scale (x, y) scales the element and its
// children about the pivot; the object's local position is not used.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    // Fills the parent, inset by the given margins (canvas units).
    void Stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);
    // Fixed size at one anchor point of the parent; the pivot sits at the same fraction.
    void Anchor(const glm::vec2& anchorAndPivot, const glm::vec2& size, const glm::vec2& position = {});

    // This element's layout, given its parent's.
    UiLayout ChildLayout(const UiLayout& parent) const;
    // This element's layout, worked out from its root canvas down.
    UiLayout Layout(const glm::ivec2& screenSize) const;
    // The layout of an object of the tree: its RectTransform's, its root canvas's, or (for an
    // object without either) its parent's, which its children then share.
    static UiLayout LayoutOf(const SceneObject& object, const glm::ivec2& screenSize);
    UiRect CanvasRect(const glm::ivec2& screenSize) const;
    // Screen pixels, top-left origin; empty when no canvas shows the element.
    ScreenRect GetScreenRect() const;
    ScreenRect GetScreenRect(const glm::ivec2& screenSize) const;
    Canvas* RootCanvas() const;

private:
    // Where the layout comes from, found again when the world's hierarchy changes: the canvas on
    // this object when it is a root, else the nearest element or root canvas above.
    struct Links {
        std::uint64_t hierarchyVersion = 0;
        const Canvas* ownRoot = nullptr;
        const RectTransform* parentRect = nullptr;
        const Canvas* parentRoot = nullptr;
    };
    // Everything of this element that ChildLayout reads; the fields are set freely, so a cached
    // layout is kept only while these and the parent's layout are bit for bit the same.
    struct Inputs {
        glm::vec2 anchorMin;
        glm::vec2 anchorMax;
        glm::vec2 pivot;
        glm::vec2 anchoredPosition;
        glm::vec2 sizeDelta;
        glm::vec2 scale;
    };

    const Links& CurrentLinks() const;
    [[gnu::noinline]] void FindLinks(std::uint64_t version) const;
    Inputs CurrentInputs() const;

    mutable Links _links;
    // The topmost canvas at or above this element, kept the same way.
    mutable Canvas* _rootCanvas = nullptr;
    mutable std::uint64_t _rootCanvasVersion = 0;
    mutable bool _cached = false;
    mutable Inputs _cachedInputs{};
    mutable UiLayout _cachedParent;
    mutable UiLayout _cachedLayout;
    // Where the canvas last put this element on the screen (see Canvas::Place).
    friend class Canvas;
    mutable KeptPlacement _placement;
};

}  // namespace Velmora::Platform
