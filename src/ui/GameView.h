#pragma once

#include <memory>
#include <vector>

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
class ISoundManager;
class ILocationManager;
class IVibrationManager;
}  // namespace Velmora::Core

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
    // Where the floating amounts go: a layer under the rest of the game screen, so they never hide
    // an open shop. The game view itself when not set.
    Platform::Ref<Platform::SceneObject> _floatersParent;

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

    // Credits at once every coin still flying, with the rate and progress it would have had: the
    // player saw it paid, so a flight that cannot finish must not lose it.
    void CreditCoinsInFlight();
    Money CoinsInFlight() const;

    void Inject(Platform::Container& container) override;
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    struct Flight {
        Money coins = 0;
        bool credited = false;
    };

    void OnClickOpenChangeLocation();
    void OnCoinArrived(const std::shared_ptr<Flight>& flight);
    void Credit(Flight& flight);
    void OnLocationUnloading(int locationId);

    Platform::Ref<Core::IVibrationManager> _vibrationManager;
    Platform::Ref<Core::ISoundManager> _soundManager;
    Platform::Ref<BusinessOwner> _businessOwner;
    Platform::Ref<OfficesManager> _officesManager;
    Platform::Ref<Platform::Camera> _camera;
    Platform::Ref<Core::ILocationManager> _locationManager;
    std::vector<std::shared_ptr<Flight>> _flights;  // coins on their way to the counter
};

}  // namespace Velmora::Engine
