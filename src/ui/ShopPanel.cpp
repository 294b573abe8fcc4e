#include "ui/ShopPanel.h"

#include "platform/ui/Button.h"
#include "platform/ui/View.h"

namespace Velmora::Engine {

void ShopPanel::Awake() {
    for (std::size_t index = 0; index < _tabs.size(); ++index) {
        if (Platform::Button* button = _tabs[index].button.Get()) {
            button->OnClick.Subscribe(
                this, [this, index] { Toggle(index); }, Token());
        }
    }
}

void ShopPanel::OnDestroy() {
    for (const Tab& tab : _tabs) {
        if (Platform::Button* button = tab.button.Get()) {
            button->OnClick.Unsubscribe(this);
        }
    }
}

void ShopPanel::Toggle(std::size_t index) {
    for (std::size_t other = 0; other < _tabs.size(); ++other) {
        Platform::View* view = _tabs[other].view.Get();
        if (view == nullptr) {
            continue;
        }
        if (other == index && !view->IsOpen()) {
            view->Show();
        } else {
            view->Hide();
        }
    }
}

}  // namespace Velmora::Engine
