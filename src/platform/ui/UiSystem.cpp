#include "platform/ui/UiSystem.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/View.h"

namespace Velmora::Platform {

UiSystem& UiSystem::Of(World& world) {
    if (UiSystem* system = Find(world)) {
        return *system;
    }
    SceneObject& host = world.CreateObject(kObjectName);
    world.DontDestroyOnSceneChange(host);
    UiSystem& system = host.AddComponent<UiSystem>();
    world.Context().Set(&system);
    return system;
}

UiSystem* UiSystem::Find(const World& world) {
    // Asked by every click controller each frame: the one made by Of is kept in the world's
    // context, and answers as the search by name would while its object is active.
    if (UiSystem* system = world.Context().Get<UiSystem>()) {
        return system->Owner().ActiveInHierarchy() ? system : nullptr;
    }
    const SceneObject* host = world.Find(kObjectName);
    return host != nullptr ? host->GetComponent<UiSystem>() : nullptr;
}

void UiSystem::Send(std::string_view eventName) {
    const std::string name(eventName);
    OnUiEvent.Invoke(name);
    if (name == kBackEvent) {
        Back();
    }
    std::vector<Ref<View>> views;
    for (const Canvas* canvas : std::vector<Canvas*>(_canvases)) {
        if (canvas->IsRoot()) {
            CollectViews(canvas->Owner(), views);
        }
    }
    bool answered = false;
    for (const Ref<View>& ref : views) {
        if (View* view = ref.Get(); view != nullptr && view->AnswersShow(name)) {
            view->Show();
            answered = true;
        }
        if (View* view = ref.Get(); view != nullptr && view->AnswersHide(name)) {
            view->Hide();
            answered = true;
        }
    }
    if (!answered && name != kBackEvent) {
        spdlog::debug("no view answers the interface event '{}'", name);
    }
}

// Every view at or below `node`, shown or hidden, depth first: GetComponentsInChildren's order,
// without a list per object.
void UiSystem::CollectViews(const SceneObject& node, std::vector<Ref<View>>& out) {
    node.ForEachComponent<View>([&out](View& view) { out.emplace_back(&view); });
    for (const SceneObject* child : node.Children()) {
        CollectViews(*child, out);
    }
}

bool UiSystem::Back() {
    if (View* view = TopView()) {
        view->Hide();
        return true;
    }
    return false;
}

namespace {
// The canvas whose layer draws an object: the nearest canvas at or above it that draws itself.
const Canvas* LayerOf(const SceneObject& object) {
    for (const SceneObject* node = &object; node != nullptr; node = node->Parent()) {
        if (const Canvas* canvas = node->GetComponent<Canvas>(); canvas != nullptr && canvas->DrawsItself()) {
            return canvas;
        }
    }
    return nullptr;
}

int Depth(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* node = object.Parent(); node != nullptr; node = node->Parent()) {
        ++depth;
    }
    return depth;
}

// True when a depth-first walk (a parent before its children, children in order) reaches `a`
// after `b`: what one canvas draws later, over the other.
bool AfterInWalk(const SceneObject& a, const SceneObject& b) {
    const SceneObject* x = &a;
    const SceneObject* y = &b;
    int depthX = Depth(a);
    int depthY = Depth(b);
    for (; depthX > depthY; --depthX) {
        x = x->Parent();
    }
    for (; depthY > depthX; --depthY) {
        y = y->Parent();
    }
    if (x == y) {
        return &a != x;  // below b: drawn after it
    }
    while (x->Parent() != y->Parent()) {
        x = x->Parent();
        y = y->Parent();
    }
    // Siblings under one parent; two roots are different trees, with no order.
    return x->Parent() != nullptr && x->SiblingIndex() > y->SiblingIndex();
}
}  // namespace

bool UiSystem::DrawnAfter(const View& a, const View& b) const {
    const Canvas* layerA = LayerOf(a.Owner());
    const Canvas* layerB = LayerOf(b.Owner());
    if (layerA == nullptr || layerB == nullptr) {
        return false;
    }
    if (layerA == layerB) {
        return AfterInWalk(a.Owner(), b.Owner());
    }
    const std::vector<const Canvas*>& layers = Layers();
    const auto rankA = std::find(layers.begin(), layers.end(), layerA);
    const auto rankB = std::find(layers.begin(), layers.end(), layerB);
    return rankA != layers.end() && rankB != layers.end() && rankA > rankB;
}

// The window on top is the open one drawn last. That is usually the last one opened, but windows
// are drawn in their fixed order, so one opened earlier can cover a later one; the back event must
// close what the player sees on top, not a window hidden beneath it. Of windows with no order
// between them, the last opened is on top.
View* UiSystem::TopView() {
    std::erase_if(_backStack, [](const Ref<View>& view) { return !view || !view->IsOpen(); });
    View* top = nullptr;
    for (const Ref<View>& entry : _backStack) {
        if (top == nullptr || !DrawnAfter(*top, *entry)) {
            top = entry.Get();
        }
    }
    return top;
}

const std::vector<const Canvas*>& UiSystem::Layers() const {
    _sortedLayers.clear();
    for (const Canvas* canvas : _canvases) {
        if (canvas->DrawsItself()) {
            _sortedLayers.push_back(SortedLayer{canvas->SortOrder(), canvas});
        }
    }
    // The same order the renderer draws them in.
    std::stable_sort(_sortedLayers.begin(), _sortedLayers.end(),
                     [](const SortedLayer& a, const SortedLayer& b) { return a.sortOrder < b.sortOrder; });
    _layers.clear();
    for (const SortedLayer& layer : _sortedLayers) {
        _layers.push_back(layer.canvas);
    }
    return _layers;
}

bool UiSystem::IsOverUiThisFrame(const glm::vec2& screenPoint) const {
    const std::uint64_t frame = GetWorld().Time().FrameCount();
    if (!_cacheValid || _cachedFrame != frame || _cachedPoint != screenPoint) {
        _cachedOver = IsOverUi(screenPoint);
        _cachedFrame = frame;
        _cachedPoint = screenPoint;
        _cacheValid = true;
    }
    return _cachedOver;
}

Graphic* UiSystem::RaycastAt(const glm::vec2& screenPoint) const {
    const glm::ivec2 screenSize = GetWorld().Backend().ScreenSize();
    const std::vector<const Canvas*>& layers = Layers();
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        if (Graphic* hit = (*layer)->HitTest(screenPoint, screenSize)) {
            return hit;
        }
    }
    return nullptr;
}

bool UiSystem::IsPointerOverUi() const {
    return IsOverUi(GetWorld().Pointer().position);
}

Button* UiSystem::ButtonAt(const glm::vec2& screenPoint) const {
    const Graphic* hit = RaycastAt(screenPoint);
    return hit != nullptr ? hit->Owner().GetComponentInParent<Button>() : nullptr;
}

void UiSystem::Update() {
    // Escape and Back close the window on top, as its close button would.
    if (GetWorld().BackRequested() && TopView() != nullptr) {
        Send(kBackEvent);
    }
    const PointerState& pointer = GetWorld().Pointer();
    if (pointer.wentDown) {
        if (Button* previous = _pressed.Get()) {
            previous->SetPressed(false);
        }
        Button* button = ButtonAt(pointer.position);
        _pressed = button != nullptr && button->IsInteractable() ? button : nullptr;
        if (Button* pressed = _pressed.Get()) {
            pressed->SetPressed(true);
        }
    }
    if (pointer.wentUp) {
        Button* pressed = _pressed.Get();
        _pressed = nullptr;
        if (pressed != nullptr) {
            pressed->SetPressed(false);
            if (ButtonAt(pointer.position) == pressed) {
                const Ref<Button> clicked(pressed);
                pressed->Click();
                if (clicked) {
                    OnButtonClick.Invoke(*pressed);
                }
            }
        }
    }
}

void UiSystem::Register(Canvas& canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end()) {
        _canvases.push_back(&canvas);
    }
}

void UiSystem::Unregister(Canvas& canvas) {
    std::erase(_canvases, &canvas);
}

void UiSystem::Opened(View& view) {
    std::erase_if(_backStack, [&](const Ref<View>& entry) { return !entry || entry.Get() == &view; });
    _backStack.emplace_back(&view);
}

void UiSystem::Closed(View& view) {
    std::erase_if(_backStack, [&](const Ref<View>& entry) { return !entry || entry.Get() == &view; });
}

}  // namespace Velmora::Platform
