#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace Velmora::Platform {

class Button;
class Canvas;
class Graphic;
class View;

// The interface's side of a world: the enabled canvases, hit tests against them, pointer presses
// handed to buttons, named interface events and the back stack of open views. One per world, on a
// hidden object ("UiSystem", kept across scene changes) created with the first enabled canvas.
class UiSystem : public Component {
public:
    // Closes the open view on top (see TopView).
    static constexpr std::string_view kBackEvent = "General - Back";
    static constexpr const char* kObjectName = "UiSystem";

    // The world's interface system, created on first use. Not for OnDisable or OnDestroy hooks:
    // while a world is torn down they use Find.
    static UiSystem& Of(World& world);
    static UiSystem* Find(const World& world);

    // Every interface event, before views react to it.
    Event<const std::string&> OnUiEvent;
    // Every click of a button by the pointer, after the button's own handlers.
    Event<Button&> OnButtonClick;
    // Every view that opens or starts to close: feedback such as sound hangs on these.
    Event<View&> OnViewShown;
    Event<View&> OnViewHidden;

    // Raises OnUiEvent; then the back event closes the view on top, and every view under an
    // enabled canvas (shown or hidden) that lists the name among its show or hide events reacts.
    void Send(std::string_view name);
    // Closes the view on top; false when no view is open.
    bool Back();
    // Of the open views of the back stack, the one drawn over the others (by layer, then by its
    // place in its canvas); of views with no order between them, the most recently shown.
    View* TopView();

    // The topmost raycast target under a screen point, across all canvases.
    Graphic* RaycastAt(const glm::vec2& screenPoint) const;
    // IsOverUi, answered once per frame and point: every click controller in the scene asks it on
    // each press and release, while the interface does not change in between.
    bool IsOverUiThisFrame(const glm::vec2& screenPoint) const;
    bool IsOverUi(const glm::vec2& screenPoint) const { return RaycastAt(screenPoint) != nullptr; }
    bool IsPointerOverUi() const;
    // The button the topmost raycast target belongs to (interactable or not: it blocks either way).
    Button* ButtonAt(const glm::vec2& screenPoint) const;

    // Presses and releases of the pointer go to buttons; Escape or Back sends the back event.
    void Update() override;

private:
    mutable std::uint64_t _cachedFrame = 0;
    mutable glm::vec2 _cachedPoint{-1.0f};
    mutable bool _cachedOver = false;
    mutable bool _cacheValid = false;

    friend class Canvas;
    friend class View;

    static void CollectViews(const SceneObject& node, std::vector<Ref<View>>& out);
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void Opened(View& view);
    void Closed(View& view);
    // True when `a` is drawn over `b`: a later layer, or later in the same canvas's walk.
    bool DrawnAfter(const View& a, const View& b) const;
    // Canvases that draw a layer, in draw order (back to front). The list is rebuilt on each
    // call, in buffers kept between calls.
    const std::vector<const Canvas*>& Layers() const;

    struct SortedLayer {
        int sortOrder = 0;
        const Canvas* canvas = nullptr;
    };

    std::vector<Canvas*> _canvases;
    mutable std::vector<SortedLayer> _sortedLayers;
    mutable std::vector<const Canvas*> _layers;
    std::vector<Ref<View>> _backStack;
    Ref<Button> _pressed;
};

}  // namespace Velmora::Platform
