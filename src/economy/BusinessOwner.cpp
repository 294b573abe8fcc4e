/*
 * Holds the coin balance in memory, checks credits and payments against it, and reports changes
 * through events. Init restores the saved balance and subscribes to the offline controller, whose
 * ticks then credit the income of other locations through AddCoins. Credits only mark the balance
 * unsaved and Update writes it once the interval has passed, whereas payments, pausing and
 * destruction save at once. Save does nothing until Init has restored the balance.
 */
#include "economy/BusinessOwner.h"

#include <algorithm>
#include <limits>

#include <spdlog/spdlog.h>

#include "catalogs/LocationTypesManager.h"
#include "catalogs/OfficeType.h"
#include "core/ILevelManager.h"
#include "core/ILocationManager.h"
#include "core/StoredValuesOfCore.h"
#include "economy/BalanceManager.h"
#include "economy/OfflineController.h"
#include "economy/UpgradeLevels.h"
#include "platform/Container.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"

namespace Velmora::Engine {

namespace {
constexpr Money kTestModeFactor = 1000;
}

void BusinessOwner::Inject(Platform::Container& container) {
    _storedValuesOfCore = container.Resolve<Core::StoredValuesOfCore>();
    _levelManager = container.Resolve<Core::ILevelManager>();
    _locationManager = container.Resolve<Core::ILocationManager>();
    _offlineController = container.Resolve<OfflineController>();
    // These three may be absent, so the income methods test them before use and earn 0 without
    // them.
    _balanceManager = container.TryResolve<BalanceManager>();
    _upgradeLevels = container.TryResolve<UpgradeLevels>();
    _locationTypesManager = container.TryResolve<LocationTypesManager>();
}

void BusinessOwner::Init() {
    // A re-injection reads the balance back: what was earned since the last save goes first.
    if (_unsaved) {
        Save();
    }
    _coins = GetSavedCoins();
    _restored = true;
    // A credit of 0 leaves the balance alone but still raises OnAddedCoins and OnChangedCoins, so
    // subscribers receive the restored value.
    AddCoins(0, true, true);
    _offlineController->OnElapsedTime.Subscribe(this, &BusinessOwner::OnElapsedTimeOfflineController);
}

// With rate 2 a credit of 100 adds 200 to the balance, while OnAddedCoins reports 100. The balance
// is updated before either event, so listeners that read Coins() see the new value.
void BusinessOwner::AddCoins(Money value, bool withAddedToProgressGame, bool withRate) {
    if (value < 0) {
        spdlog::error("wallet: refused a credit of {} coins", value);
        return;
    }
    Money added = withRate ? ToMoney(_rate * static_cast<float>(value)) : value;
    if (_testMode) {
        added *= kTestModeFactor;
    }
    // Comparing with the room left avoids a sum that could itself overflow: 5 below the maximum, a
    // credit of 5 passes and 6 is refused. The max with 0 keeps the subtraction in range for a
    // negative balance.
    if (added < 0 || added > std::numeric_limits<Money>::max() - std::max<Money>(_coins, 0)) {
        spdlog::error("wallet: refused a credit of {} coins to a balance of {}", added, _coins);
        return;
    }
    _coins += added;
    // Ticks that earn nothing must not cause a write.
    if (added != 0) {
        MarkChanged();
    }
    if (withAddedToProgressGame) {
        OnAddedCoins.Invoke(_testMode ? value * kTestModeFactor : value);
    }
    OnChangedCoins.Invoke(_coins);
}

// A price equal to the balance is accepted and leaves 0. The checks come before the subtraction,
// so a payment can neither add coins nor take the balance below 0.
bool BusinessOwner::TakeCoins(Money value) {
    if (value < 0) {
        spdlog::error("wallet: refused a payment of {} coins", value);
        return false;
    }
    if (_coins < value) {
        OnRefusedCoins.Invoke(value);
        return false;
    }
    _coins -= value;
    // A purchase is saved at once: the upgrade it paid for is stored in this frame too, and both
    // land in the same commit.
    Save();
    OnChangedCoins.Invoke(_coins);
    OnTakenCoins.Invoke(value);
    return true;
}

Money BusinessOwner::GetSavedCoins() {
    return _storedValuesOfCore->GetTextNumberInRange(_keyCoins, {0, Core::StoredLimits::kMaxCoins, 0});
}

void BusinessOwner::SetSavedCoins(Money value) {
    _storedValuesOfCore->Set<Money>(_keyCoins, value);
}

Money BusinessOwner::GetCoinsOnElapsedTimeOfflineController(int locationId, float elapsedTime) {
    if (!_upgradeLevels || !_balanceManager || !_locationTypesManager) {
        return 0;
    }
    const LocationType* location = _locationTypesManager->GetById(locationId);
    if (location == nullptr) {
        return 0;
    }
    PerOffice levels{};
    PerOffice capacities{};
    const std::vector<OfficeType*> officeTypes = location->OfficeTypes();
    // Index i stands for position i + 1 in the income formula. Office types past the sixth are
    // ignored, and missing ones keep level 0, which the formula skips.
    for (std::size_t i = 0; i < officeTypes.size() && i < levels.size(); ++i) {
        levels[i] = officeTypes[i]->Level();
        const int capacityLevel = _upgradeLevels->Get(OfficeUpgrade::TruckCapacity, officeTypes[i]->ID());
        capacities[i] = _balanceManager->GetProfitOfficeTruckCapacity(capacityLevel)[0];
    }
    const int beltSpeedLevel = _upgradeLevels->Get(LocationUpgrade::BeltSpeed, locationId);
    return _balanceManager->GetCoinsForOnlineOfflineEarnings(elapsedTime / 60.0f, locationId, beltSpeedLevel,
                                                             levels, capacities);
}

// Adds up the locations first and credits them once, so listeners hear one change per tick instead
// of one per location.
void BusinessOwner::OnElapsedTimeOfflineController(float elapsedTime) {
    Money sum = 0;
    if (_locationTypesManager) {
        const int currentId = _locationManager->LocationType()->ID();
        const int level = _levelManager->CurrentLevel();
        for (int i = 0; i < _locationTypesManager->Count(); ++i) {
            const LocationType* location = _locationTypesManager->GetByIndex(i);
            if (location->ID() != currentId && location->AccessLevel() <= level) {
                sum += GetCoinsOnElapsedTimeOfflineController(location->ID(), elapsedTime);
            }
        }
    }
    AddCoins(sum, true, true);
    OnBackgroundIncome.Invoke(sum);
}

void BusinessOwner::MarkChanged() {
    _unsaved = true;
}

void BusinessOwner::Update() {
    // _lastSaveTime starts far in the past, so the first change is written at the next update;
    // later ones wait out the interval.
    if (_unsaved && GetWorld().Time().RealTime() - _lastSaveTime >= _saveInterval) {
        Save();
    }
}

void BusinessOwner::Save() {
    // Before Init the balance is still the initial 0, and writing it would replace the player's
    // saved coins.
    if (!_restored) {
        return;
    }
    if (_storedValuesOfCore) {
        SetSavedCoins(_coins);
    } else if (Platform::SettingsStore* settings = GetWorld().Settings()) {
        // At the end of the run the store component may be torn down before us; its encoding
        // of a 64-bit count is its decimal text.
        settings->SetString(_keyCoins, std::to_string(_coins));
    }
    _unsaved = false;
    _lastSaveTime = GetWorld().Time().RealTime();
}

void BusinessOwner::OnApplicationPause(bool paused) {
    (void)paused;
    Save();
}

void BusinessOwner::OnDestroy() {
    if (_offlineController) {
        // Matches the subscription in Init, so that the controller no longer calls this object
        // once it is gone.
        _offlineController->OnElapsedTime.Unsubscribe(this, &BusinessOwner::OnElapsedTimeOfflineController);
    }
    Save();
}

}  // namespace Velmora::Engine
