/*
 * Hands binding, re-injection and refreshes on to the coin and level views; both references must
 * be set, as they are used unchecked.
 */
#include "ui/TopBarView.h"

#include "core/ContainerBindingExt.h"
#include "ui/CoinsView.h"
#include "ui/LevelView.h"

namespace Velmora::Engine {

void TopBarView::InstallBindings(Platform::Container& container) {
    Core::ContainerBindingExt::BindAsCachedFromInstance<Engine::CoinsView>(container, _coinsView.Get());
    Core::ContainerBindingExt::BindAsCachedFromInstance<LevelView>(container, _levelView.Get());
    // Both views are bound before either installs its own bindings, so the nested installers run
    // with both already in the container.
    _coinsView->InstallBindings(container);
    _levelView->InstallBindings(container);
}

void TopBarView::ReInjectInstaller(Platform::Container& container) {
    container.Inject(*_coinsView);
    container.Inject(*_levelView);
    _coinsView->ReInjectInstaller(container);
    _levelView->ReInjectInstaller(container);
}

void TopBarView::UpdateUI() {
    _coinsView->UpdateUI();
    _levelView->UpdateUI();
}

}  // namespace Velmora::Engine
