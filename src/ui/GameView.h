#pragma once

#include <memory>

#include "core/IInstallerUI.h"
#include "core/IUpdateUI.h"
#include "economy/Money.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Template.h"

namespace Velmora::Platform {
class Button;
class Camera;
}  // namespace Velmora::Platform

namespace Velmora::Core {
class IVibrationManager;
}

namespace Velmora::Engine {

class BoosterAllGoldView;
class BoosterX2MoneyView;
class BusinessOwner;
class Office;
class OfficeShop;
class OfficesManager;
class ProductShop;
class TopBarView;

// The root of the game screen: installs, re-injects and refreshes its child views, sends the
// change-location event, and turns every delivery payment into a floating amount over the truck
// and a coin that flies to the counter; the coins are credited when the coin arrives.
class GameView : public Platform::Component, public Core::IInstallerUI, public Core::IUpdateUI {
public:
    static constexpr const char* kChangeLocationShowEvent = "ChangeLocationView - Show";

    // Authored configuration.
    Platform::Ref<Engine::TopBarView> _topBarView;
    Platform::Ref<Engine::OfficeShop> _officeShop;
    Platform::Ref<Engine::ProductShop> _productShop;
    Platform::Ref<Platform::Button> _openChangeLocationViewUIButton;
    Platform::Ref<Engine::BoosterAllGoldView> _boosterAllGoldView;
    Platform::Ref<Engine::BoosterX2MoneyView> _boosterX2MoneyView;
    std::shared_ptr<const Platform::Template> _earnedCoinsViewTemplate;

    // The tutorial points at it.
    const Platform::Ref<Platform::Button>& OpenChangeLocationViewUIBUtton() const {
        return _openChangeLocationViewUIButton;
    }
    Engine::TopBarView& TopBarView() const { return *_topBarView; }

    void InstallBindings(Platform::Container& container) override;
    void ReInjectInstaller(Platform::Container& container) override;
    void UpdateUI() override;
    Platform::SceneObject& ViewObject() const override { return Owner(); }

    // A truckload was paid: show it, fly the coin, credit on arrival.
    void OnGetProfitOffice(Office& office, Money coins);

    void Inject(Platform::Container& container) override;
    void Awake() override;
    void OnDestroy() override;

private:
    void OnClickOpenChangeLocation();
    void OnCoinArrived(Money coins);

    Platform::Ref<Core::IVibrationManager> _vibrationManager;
    Platform::Ref<BusinessOwner> _businessOwner;
    Platform::Ref<OfficesManager> _officesManager;
    Platform::Ref<Platform::Camera> _camera;
};

}  // namespace Velmora::Engine
