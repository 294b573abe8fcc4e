/*
 * Runs a row of tabs, each with a button, a view, a close button and a mark for the open state.
 * Presses on the tab buttons go through Toggle, which leaves at most the pressed tab's view open,
 * while Update closes a view on a press outside it. The marks are read from the views each frame,
 * so they stay right however a view was opened or closed.
 */
#include "ui/ShopPanel.h"

#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/View.h"

namespace Velmora::Engine {

namespace {

bool IsUnder(const Platform::SceneObject& node, const Platform::SceneObject& ancestor) {
    // Starts at the node itself, so an object counts as being under itself.
    for (const Platform::SceneObject* at = &node; at != nullptr; at = at->Parent()) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace

void ShopPanel::Awake() {
    for (std::size_t index = 0; index < _tabs.size(); ++index) {
        if (Platform::Button* button = _tabs[index].button.Get()) {
            // The handlers keep the tab's index and look the view up when pressed, so _tabs must
            // keep its order and size after Awake.
            button->OnClick.Subscribe(
                this, [this, index] { Toggle(index); }, Token());
        }
        if (Platform::Button* close = _tabs[index]._closeButton.Get()) {
            close->OnClick.Subscribe(
                this,
                [this, index] {
                    if (Platform::View* view = _tabs[index].view.Get()) {
                        view->Hide();
                    }
                },
                Token());
        }
    }
}

void ShopPanel::OnDestroy() {
    for (const Tab& tab : _tabs) {
        for (Platform::Button* button : {tab.button.Get(), tab._closeButton.Get()}) {
            if (button != nullptr) {
                // The handlers are lambdas, which can't be named again for removal, so they are
                // removed by their subscriber.
                button->OnClick.Unsubscribe(this);
            }
        }
    }
}

void ShopPanel::Update() {
    // Runs before the loop, so the marks are set from the state it leaves behind.
    CloseOnPressOutside();
    for (const Tab& tab : _tabs) {
        Platform::SceneObject* selected = tab._selected.Get();
        const bool open = tab.view && tab.view->IsOpen();
        if (selected != nullptr && selected->ActiveSelf() != open) {
            selected->SetActive(open);
        }
    }
}

// Only while the shop is the top view: a window over it takes its own presses.
void ShopPanel::CloseOnPressOutside() {
    if (!GetWorld().Pointer().wentDown) {
        return;
    }
    Platform::UiSystem& ui = Platform::UiSystem::Of(GetWorld());
    for (const Tab& tab : _tabs) {
        Platform::View* view = tab.view.Get();
        if (view == nullptr || !view->IsOpen() || ui.TopView() != view) {
            continue;
        }
        const Platform::Graphic* hit = ui.RaycastAt(GetWorld().Pointer().position);
        // A press that hits nothing also closes the view. Presses on the panel's own objects are
        // left alone: if one on the open tab's button hid the view here, the click would find it
        // closed and Toggle would show it again.
        if (hit == nullptr || (!IsUnder(hit->Owner(), view->Owner()) && !IsUnder(hit->Owner(), Owner()))) {
            view->Hide();
        }
    }
}

void ShopPanel::Toggle(std::size_t index) {
    for (std::size_t other = 0; other < _tabs.size(); ++other) {
        Platform::View* view = _tabs[other].view.Get();
        if (view == nullptr) {
            continue;
        }
        // With tab 0 open, pressing tab 1 hides 0 and shows 1; pressing tab 1 again finds it open
        // and hides it, so no view is left open.
        if (other == index && !view->IsOpen()) {
            view->Show();
        } else {
            view->Hide();
        }
    }
}

}  // namespace Velmora::Engine
