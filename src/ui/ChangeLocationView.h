#pragma once

#include <memory>

#include "core/IInstallerUI.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Template.h"

namespace Velmora {
class LocationType;
class LocationTypesManager;
}  // namespace Velmora

namespace Velmora::Core {
class ILevelManager;
class ILocationManager;
}  // namespace Velmora::Core

namespace Velmora::Engine {

class BalanceManager;
class BusinessOwner;
class ChangeLocationViewItem;
class OfficesManager;

// The location-change window: every location of the catalog with the level it needs and its income
// per minute, rebuilt each time the window opens. Choosing an entry loads that location and closes
// the window; an entry still locked cannot be chosen.
class ChangeLocationView : public Platform::Component, public Core::IInstallerUI {
public:
    // Authored configuration.
    std::shared_ptr<const Platform::Template> _changeLocationViewItemTemplate;
    Platform::Ref<Platform::SceneObject> _content;

    void Draw();
    void Clear();
    void CreateItem(const LocationType& locationType);

    void InstallBindings(Platform::Container& container) override;
    void ReInjectInstaller(Platform::Container& container) override;
    void Inject(Platform::Container& container) override;
    void OnEnable() override;

private:
    void Choose(const ChangeLocationViewItem& item, int locationId);

    Platform::Ref<LocationTypesManager> _locationTypesManager;
    Platform::Ref<Core::ILevelManager> _levelManager;
    Platform::Ref<Core::ILocationManager> _locationManager;
    Platform::Ref<BalanceManager> _balanceManager;
    Platform::Ref<OfficesManager> _officesManager;
    Platform::Ref<BusinessOwner> _businessOwner;
};

}  // namespace Velmora::Engine
