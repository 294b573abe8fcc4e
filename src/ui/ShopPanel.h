#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora::Platform {
class Button;
class SceneObject;
class View;
}  // namespace Velmora::Platform

namespace Velmora::Engine {

// The bottom panel of the game screen with one tab per shop: a tab opens its shop (closing the
// other) and closes it when pressed again. An open shop also closes with its close button, the
// back event (Escape) and a press anywhere outside the shop and the tabs; the tab of the open
// shop shows its selected look.
class ShopPanel : public Platform::Component {
public:
    struct Tab {
        Platform::Ref<Platform::Button> button;
        Platform::Ref<Platform::View> view;
        // Shown while the tab's shop is open.
        Platform::Ref<Platform::SceneObject> _selected;
        Platform::Ref<Platform::Button> _closeButton;
    };

    // Authored configuration.
    std::vector<Tab> _tabs;

    void Toggle(std::size_t index);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CloseOnPressOutside();
};

}  // namespace Velmora::Engine
