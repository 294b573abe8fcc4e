#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora::Platform {
class Button;
class View;
}  // namespace Velmora::Platform

namespace Velmora::Engine {

// The bottom panel of the game screen with one tab per shop: a tab opens its shop (closing the
// other) and closes it when pressed again.
class ShopPanel : public Platform::Component {
public:
    struct Tab {
        Platform::Ref<Platform::Button> button;
        Platform::Ref<Platform::View> view;
    };

    // Authored configuration.
    std::vector<Tab> _tabs;

    void Toggle(std::size_t index);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Velmora::Engine
