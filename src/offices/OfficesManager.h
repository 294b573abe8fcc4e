#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "conveyor/IOfficeCreatedNotifier.h"
#include "economy/Money.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace Velmora {
class OfficeType;
}
namespace Velmora::Core {
class ILevelManager;
class ILocationManager;
class IVibrationManager;
class StoredValuesOfCore;
}  // namespace Velmora::Core

namespace Velmora::Engine {

class BalanceManager;
class BusinessOwner;
class ConveyorManager;
class Office;
class UpgradeLevels;
class Upgrades;

// Owns the offices of the loaded location: opens and creates them at the six positions on the
// first frame and as levels are passed, chooses the size of the cycle loop and relays the offices'
// events. The location-wide upgrade levels live in UpgradeLevels (which announces their changes);
// the get/set operations here forward to it. OnCreatedOffice (of IOfficeCreatedNotifier) carries
// the office as the conveyor sees it; the office behind it is an Office.
//
// Scene layout it relies on: each position's parent (its group) holds an OfficeLockedUI among its
// descendants and a direct child named "Canvas - Office Available Upgrade".
class OfficesManager : public Platform::Component, public IOfficeCreatedNotifier {
public:
    static constexpr const char* kUpgradeMarkerName = "Canvas - Office Available Upgrade";

    // Authored configuration: entry i is the position of office i + 1.
    std::vector<Platform::Ref<Platform::SceneObject>> _spawns;

    Platform::Event<Office&> OnOpenedOffice;
    Platform::Event<Office&> OnShowOfficeView;
    Platform::Event<Office&, Money> OnGetProfitOffice;

    // A copy, in creation order.
    std::vector<Office*> Offices() const;

    int GetValue(const std::string& key) const;
    void SetValue(const std::string& key, int value);
    // -1 is the current location.
    int GetBeltSpeedLevel(int locationId) const;
    int GetUpgradeCostLevel(int locationId) const;
    int GetGoldenPackageLevel(int locationId) const;
    int GetOfflineEarningsLevel(int locationId) const;
    void SetBeltSpeedLevel(int value);
    void SetUpgradeCostLevel(int value);
    void SetGoldenPackageLevel(int value);
    void SetOfflineEarningsLevel(int value);

    void CreateOffice(OfficeType& officeType, Platform::SceneObject& parent, int idInLocation,
                      std::function<void(Office&)> callback);
    void OnLevelPassed(int level);
    Office* GetOfficeByIdInLocation(int idInLocation) const;
    void ShowOfficeView(Office& office);
    void CheckChangeConveyor(int accessLevel, bool forcibly);

    void Inject(Platform::Container& container) override;
    void Init() override;
    void Start() override;
    void OnDestroy() override;

private:
    int CurrentLocationId() const;
    int AccessLevel(int idInLocation) const;
    void ShowLockedSign(Platform::SceneObject& group, int accessLevel);
    void Configure(Office& office, int idInLocation, Platform::SceneObject& group);
    bool Occupied(int index) const;

    Platform::Ref<Core::IVibrationManager> _vibrationManager;
    Platform::Ref<Core::ILocationManager> _locationManager;
    Platform::Ref<Core::ILevelManager> _levelManager;
    Platform::Ref<Core::StoredValuesOfCore> _storedValuesOfCore;
    Platform::Ref<UpgradeLevels> _upgradeLevels;
    Platform::Ref<Engine::Upgrades> _upgrades;
    Platform::Ref<BalanceManager> _balanceManager;
    Platform::Ref<BusinessOwner> _businessOwner;
    Platform::Ref<ConveyorManager> _conveyorManager;
    std::vector<Platform::Ref<Office>> _offices;
    // Positions (idInLocation) whose office has been asked for: an office appears only once its
    // template has loaded, and a second level passed meanwhile must not open it again.
    std::set<int> _requested;
};

}  // namespace Velmora::Engine
