/*
 * Creates offices at their positions and wires them to the economy, the level and the conveyor.
 * Inject gathers the services, Init listens for passed levels, and Start opens what the stored
 * kind levels and the player's level already allow; OnLevelPassed opens the rest later. Both go
 * through CreateOffice, which asks for a template and finishes in a callback, where Configure
 * connects the new office and announces it. Position ids start at 1 while the position and kind
 * lists start at 0.
 */
#include "offices/OfficesManager.h"

#include <algorithm>
#include <stdexcept>

#include "catalogs/LocationType.h"
#include "catalogs/OfficeType.h"
#include "conveyor/ConveyorManager.h"
#include "core/ILevelManager.h"
#include "core/ILocationManager.h"
#include "core/IVibrationManager.h"
#include "core/StoredValuesOfCore.h"
#include "economy/BalanceManager.h"
#include "economy/BusinessOwner.h"
#include "economy/UpgradeLevels.h"
#include "economy/Upgrades.h"
#include "offices/Office.h"
#include "offices/OfficeLockedUI.h"
#include "platform/Camera.h"
#include "platform/Container.h"
#include "platform/Resources.h"
#include "platform/World.h"

namespace Velmora::Engine {

void OfficesManager::Inject(Platform::Container& container) {
    // The vibration manager and the stored values are optional. Without stored values GetValue
    // returns 0 and SetValue does nothing.
    _vibrationManager = container.TryResolve<Core::IVibrationManager>();
    _locationManager = container.Resolve<Core::ILocationManager>();
    _levelManager = container.Resolve<Core::ILevelManager>();
    _storedValuesOfCore = container.TryResolve<Core::StoredValuesOfCore>();
    _upgradeLevels = container.Resolve<UpgradeLevels>();
    _upgrades = container.Resolve<Engine::Upgrades>();
    _balanceManager = container.Resolve<BalanceManager>();
    _businessOwner = container.Resolve<BusinessOwner>();
    _conveyorManager = container.Resolve<ConveyorManager>();
}

void OfficesManager::Init() {
    _levelManager->OnLevelPassed.Subscribe(this, &OfficesManager::OnLevelPassed);
}

void OfficesManager::OnDestroy() {
    if (_levelManager) {
        _levelManager->OnLevelPassed.Unsubscribe(this, &OfficesManager::OnLevelPassed);
    }
}

std::vector<Office*> OfficesManager::Offices() const {
    std::vector<Office*> offices;
    for (const auto& office : _offices) {
        // References that no longer hold an office are left out, so the result can be shorter than
        // _offices.
        if (office) {
            offices.push_back(office.Get());
        }
    }
    return offices;
}

int OfficesManager::CurrentLocationId() const {
    return _locationManager->LocationType()->ID();
}

int OfficesManager::AccessLevel(int idInLocation) const {
    return _balanceManager->GetAccessLevelOffice(idInLocation, CurrentLocationId());
}

int OfficesManager::GetValue(const std::string& key) const {
    return _storedValuesOfCore ? _storedValuesOfCore->GetID<int>(key) : 0;
}

void OfficesManager::SetValue(const std::string& key, int value) {
    if (_storedValuesOfCore) {
        _storedValuesOfCore->SetID<int>(key, value);
    }
}

int OfficesManager::GetBeltSpeedLevel(int locationId) const {
    return _upgradeLevels->Get(LocationUpgrade::BeltSpeed, locationId);
}
int OfficesManager::GetUpgradeCostLevel(int locationId) const {
    return _upgradeLevels->Get(LocationUpgrade::UpgradeCost, locationId);
}
int OfficesManager::GetGoldenPackageLevel(int locationId) const {
    return _upgradeLevels->Get(LocationUpgrade::GoldenPackage, locationId);
}
int OfficesManager::GetOfflineEarningsLevel(int locationId) const {
    return _upgradeLevels->Get(LocationUpgrade::OfflineEarnings, locationId);
}

void OfficesManager::SetBeltSpeedLevel(int value) {
    _upgradeLevels->Set(LocationUpgrade::BeltSpeed, value);
}
void OfficesManager::SetUpgradeCostLevel(int value) {
    _upgradeLevels->Set(LocationUpgrade::UpgradeCost, value);
}
void OfficesManager::SetGoldenPackageLevel(int value) {
    _upgradeLevels->Set(LocationUpgrade::GoldenPackage, value);
}
void OfficesManager::SetOfflineEarningsLevel(int value) {
    _upgradeLevels->Set(LocationUpgrade::OfflineEarnings, value);
}

void OfficesManager::Start() {
    const std::vector<OfficeType*> officeTypes = _locationManager->LocationType()->OfficeTypes();
    // Kinds and positions are paired by index, so each kind needs a position; spare positions are
    // allowed. The check comes before the loop so that nothing is opened when it fails.
    if (_spawns.size() < officeTypes.size()) {
        throw std::logic_error("offices manager: " + std::to_string(_spawns.size()) + " positions for " +
                               std::to_string(officeTypes.size()) + " office kinds");
    }
    int maxAccess = 0;
    for (std::size_t i = 0; i < officeTypes.size(); ++i) {
        OfficeType& officeType = *officeTypes[i];
        Platform::SceneObject& parent = *_spawns[i];
        const int idInLocation = static_cast<int>(i) + 1;
        const int access = AccessLevel(idInLocation);
        int level = officeType.Level();
        // A kind still at level 0 is raised once the player's level reaches its access level: with
        // access 5, level 5 opens it and level 4 leaves it closed. A kind already above 0 is
        // created whatever the player's level.
        if (level == 0 && _levelManager->CurrentLevel() >= access) {
            officeType.Upgrade();
            level = officeType.Level();
        }
        // Set up for open positions as well; Configure hides the sign once the office exists, so
        // the sign stays up while the template loads.
        ShowLockedSign(*parent.Parent(), access);
        if (level > 0) {
            CreateOffice(officeType, parent, idInLocation, [](Office&) {});
            maxAccess = std::max(maxAccess, access);
        }
    }
    // Uses the highest access level among the opened offices, or 0 when none opened, and does not
    // wait for their templates.
    CheckChangeConveyor(maxAccess, true);
}

void OfficesManager::ShowLockedSign(Platform::SceneObject& group, int accessLevel) {
    if (Platform::SceneObject* marker = group.FindChild(kUpgradeMarkerName)) {
        marker->SetActive(false);
    }
    if (auto* locked = group.GetComponentInChildren<OfficeLockedUI>(true)) {
        locked->SetAccessLevel(accessLevel);
        locked->SetCamera(GetWorld().MainCamera());
    }
}

void OfficesManager::CreateOffice(OfficeType& officeType, Platform::SceneObject& parent, int idInLocation,
                                  std::function<void(Office&)> callback) {
    // Recorded before the template is requested, so that Occupied already reports the position
    // while the office is still loading.
    _requested.insert(idInLocation);
    // Clears whatever stands at the position before the office is placed under it.
    for (Platform::SceneObject* child : parent.Children()) {
        GetWorld().Destroy(*child);
    }
    Platform::Ref<Platform::SceneObject> parentRef(parent);
    OfficeType* type = &officeType;  // catalog entries outlive every scene object
    officeType.OfficeTemplate<Office>(
        [this, parentRef, type, idInLocation, callback = std::move(callback)](Office* prototype) {
            // The position is held by reference and tested again here, because it may be gone by
            // the time the template arrives.
            if (prototype == nullptr || !parentRef) {
                return;
            }
            Office& office = GetWorld().GetResources().Instantiate(*prototype, parentRef.Get());
            // The template carries its own kind, so it is replaced before Configure announces the
            // office: Office::Target combines the kind with the position id.
            office.SetOfficeType(type);
            Configure(office, idInLocation, *parentRef->Parent());
            callback(office);
        },
        *this);
}

// The order matters: the services and the position id are set before OnCreatedOffice, whose
// listeners may read them, as the belt elements binder does with the id. The office joins _offices
// last, so GetOfficeByIdInLocation does not find it during that announcement.
void OfficesManager::Configure(Office& office, int idInLocation, Platform::SceneObject& group) {
    office.SetOfficesManager(this);
    office.SetUpgradeLevels(_upgradeLevels);
    office.SetUpgrades(_upgrades);
    office.SetBalanceManager(_balanceManager);
    office.SetLevelManager(_levelManager);
    office.SetLocationManager(_locationManager);
    office.SetIdInLocation(idInLocation);
    Platform::Ref<Office> officeRef(office);
    // The office reports only an amount; the relay adds which office earned it.
    office.OnGetProfit.Subscribe(
        this, [this, officeRef](Money coins) { OnGetProfitOffice.Invoke(*officeRef, coins); }, Token());
    if (auto* locked = group.GetComponentInChildren<OfficeLockedUI>(true)) {
        locked->Owner().SetActive(false);
    }
    office.SetWarningUI(group.FindChild(kUpgradeMarkerName));
    OnCreatedOffice.Invoke(office);
    _businessOwner->OnChangedCoins.Subscribe(&office, &Office::OnChangedCoins);
    // Passes the current balance by hand, so the marker does not have to wait for the next change
    // of coins.
    office.OnChangedCoins(_businessOwner->Coins());
    office.SetVibrationManager(_vibrationManager);
    _offices.emplace_back(office);
}

bool OfficesManager::Occupied(int index) const {
    // A request counts as occupied even before its office exists. The second test finds an office
    // that is already under the position without having been requested here.
    if (_requested.contains(index + 1)) {
        return true;
    }
    return _spawns[static_cast<std::size_t>(index)]->GetComponentInChildren<Office>(true) != nullptr;
}

void OfficesManager::OnLevelPassed(int level) {
    const std::vector<OfficeType*> officeTypes = _locationManager->LocationType()->OfficeTypes();
    for (std::size_t i = 0; i < officeTypes.size(); ++i) {
        const int idInLocation = static_cast<int>(i) + 1;
        const int access = AccessLevel(idInLocation);
        // The level passed is one below the level reached: passing level 4 opens an office with
        // access 5, since 4 + 1 < 5 is false.
        if (level + 1 < access || Occupied(static_cast<int>(i))) {
            continue;
        }
        // Raised before the office is created, so the office starts with its kind already open.
        officeTypes[i]->Upgrade();
        // Runs after Configure, so listeners of OnOpenedOffice get an office that is fully
        // connected.
        CreateOffice(*officeTypes[i], *_spawns[i], idInLocation, [this, access](Office& office) {
            CheckChangeConveyor(access, false);
            OnOpenedOffice.Invoke(office);
        });
    }
}

Office* OfficesManager::GetOfficeByIdInLocation(int idInLocation) const {
    for (const auto& office : _offices) {
        if (office && office->IdInLocation() == idInLocation) {
            return office.Get();
        }
    }
    return nullptr;
}

void OfficesManager::ShowOfficeView(Office& office) {
    OnShowOfficeView.Invoke(office);
}

// Picks the loop from where the access level falls in a range that moves up by 25 per location. In
// location 1, a is 25: below 5 gives type 1, 5 to 14 gives type 2, and 15 or more gives type 3. In
// location 2 the borders are 30 and 40.
void OfficesManager::CheckChangeConveyor(int accessLevel, bool forcibly) {
    const int a = 25 * CurrentLocationId();
    int type = 2;
    if (accessLevel >= a - 10) {
        type = 3;
    } else if (accessLevel < a - 20) {
        type = 1;
    }
    _conveyorManager->SetCycleConveyorType(type, forcibly);
}

}  // namespace Velmora::Engine
