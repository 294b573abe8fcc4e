#include "ui/InterfaceControllerTollbrook.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "catalogs/LocationType.h"
#include "catalogs/LocationTypesManager.h"
#include "catalogs/OfficeType.h"
#include "catalogs/PostSubjectType.h"
#include "conveyor/GoldenPackageClicker.h"
#include "conveyor/PostSubject.h"
#include "core/ILevelManager.h"
#include "core/ILocationManager.h"
#include "core/IVibrationManager.h"
#include "core/StoredValuesOfCore.h"
#include "economy/BalanceManager.h"
#include "economy/BusinessOwner.h"
#include "offices/OfficesManager.h"
#include "platform/Container.h"
#include "platform/World.h"
#include "platform/ui/UiSystem.h"
#include "ui/AdsController.h"
#include "ui/CollectView.h"
#include "ui/GameView.h"

namespace Velmora::Engine {

// The interface loads before the location, so the location's managers may be missing at the
// first injection; the re-injection after the location load fills them.
void InterfaceControllerTollbrook::Inject(Platform::Container& container) {
    InterfaceController::Inject(container);
    _levelManager = container.TryResolve<Core::ILevelManager>();
    _locationManager = container.TryResolve<Core::ILocationManager>();
    _locationTypesManager = container.TryResolve<LocationTypesManager>();
    _balanceManager = container.TryResolve<BalanceManager>();
    _goldenPackageClicker = container.TryResolve<GoldenPackageClicker>();
    _businessOwner = container.TryResolve<BusinessOwner>();
    _storedValuesOfCore = container.TryResolve<Core::StoredValuesOfCore>();
    _officesManager = container.TryResolve<OfficesManager>();
    _vibrationManager = container.TryResolve<Core::IVibrationManager>();
}

void InterfaceControllerTollbrook::Init() {
    InterfaceController::Init();
    Unsubscribe();
    if (GoldenPackageClicker* clicker = _goldenPackageClicker.Get()) {
        clicker->OnClick.Subscribe(this, &InterfaceControllerTollbrook::OnClickGoldenPackage);
    }
    if (Core::ILevelManager* levels = _levelManager.Get()) {
        levels->OnLevelPassed.Subscribe(this, &InterfaceControllerTollbrook::OnLevelUp);
    }
}

void InterfaceControllerTollbrook::OnDestroy() {
    Unsubscribe();
}

void InterfaceControllerTollbrook::Unsubscribe() {
    if (GoldenPackageClicker* clicker = _goldenPackageClicker.Get()) {
        clicker->OnClick.Unsubscribe(this, &InterfaceControllerTollbrook::OnClickGoldenPackage);
    }
    if (Core::ILevelManager* levels = _levelManager.Get()) {
        levels->OnLevelPassed.Unsubscribe(this, &InterfaceControllerTollbrook::OnLevelUp);
    }
}

void InterfaceControllerTollbrook::OnLevelUp(int level) {
    ShowLevelUpView(_balanceManager->GetCoinsForLevelUp(level));
}

void InterfaceControllerTollbrook::OnClickGoldenPackage(PostSubject& postSubject) {
    const LocationType* locationType = _locationManager->LocationType();
    const PostSubjectType* parcelType = postSubject.PostSubjectType();
    const int idInLocation =
        parcelType != nullptr ? locationType->GetIdInLocationByPostSubjectTypeId(parcelType->ID()) : 0;
    const OfficeType* officeType = locationType->GetOfficeTypeByIdInLocation(idInLocation);
    if (officeType == nullptr) {
        throw std::logic_error("golden parcel tapped in location " + std::to_string(locationType->ID()) +
                               ": no office of the location takes its kind");
    }
    ShowGoldenPackageView(_balanceManager->GetBonusTapGoldenPackage(officeType->Level(), locationType->ID()));
    GetWorld().Backend().Haptics().Pulse(Platform::HapticStrength::Medium);
}

void InterfaceControllerTollbrook::ShowOfflineEarningsView(Money coins) {
    Show(*_offlineView, coins, kOfflineEarningsShowEvent);
}

void InterfaceControllerTollbrook::ShowGoldenPackageView(Money coins) {
    Show(*_goldenPackageView, coins, kGoldenPackageShowEvent);
}

void InterfaceControllerTollbrook::ShowLevelUpView(Money coins) {
    Show(*_levelUpView, coins, kLevelUpShowEvent);
}

void InterfaceControllerTollbrook::Show(CollectView& collectView, Money coins, const char* showEvent) {
    collectView.SetData(coins);
    SubscribesOnCollectView(collectView, coins);
    Platform::UiSystem::Of(GetWorld()).Send(showEvent);
}

void InterfaceControllerTollbrook::SubscribesOnCollectView(CollectView& collectView, Money coins) {
    auto pending = std::make_unique<PendingCollection>();
    pending->coins = coins;
    pending->collectView = &collectView;
    PendingCollection* record = pending.get();
    _pendingCollections.push_back(std::move(pending));
    collectView.OnClickCollectX1.Subscribe(
        &record->collectX1Key, [this, record] { Collect(record); }, Token());
    // One request per press, however many amounts wait: the reward pays them all.
    collectView.OnClickCollectX2.Subscribe(
        this,
        [this, view = Platform::Ref<CollectView>(&collectView)] {
            ShowRewardedVideo([controller = Platform::Ref<InterfaceControllerTollbrook>(this), view] {
                if (controller && view) {
                    controller->CollectX2(*view);
                }
            });
        },
        Token());
}

void InterfaceControllerTollbrook::Collect(PendingCollection* pending) {
    CollectCoins(pending->coins);
    Remove(pending);
}

void InterfaceControllerTollbrook::Remove(PendingCollection* pending) {
    CollectView* view = pending->collectView.Get();
    if (view != nullptr) {
        view->OnClickCollectX1.Unsubscribe(&pending->collectX1Key);
    }
    std::erase_if(_pendingCollections, [pending](const auto& entry) { return entry.get() == pending; });
    const bool more = std::any_of(_pendingCollections.begin(), _pendingCollections.end(),
                                  [view](const auto& entry) { return entry->collectView.Get() == view; });
    if (view != nullptr && !more) {
        view->OnClickCollectX2.Unsubscribe(this);
    }
}

void InterfaceControllerTollbrook::ShowRewardedVideo(std::function<void()> endCallback) {
    if (AdsController* ads = AdsController::Instance(GetWorld())) {
        ads->ShowRewardedAd(std::move(endCallback));
    }
}

void InterfaceControllerTollbrook::CollectX2(CollectView& collectView) {
    std::vector<PendingCollection*> pending;
    for (const auto& entry : _pendingCollections) {
        if (entry->collectView.Get() == &collectView) {
            pending.push_back(entry.get());
        }
    }
    if (pending.empty()) {
        return;
    }
    for (PendingCollection* record : pending) {
        constexpr Money kMost = std::numeric_limits<Money>::max();
        CollectCoins(record->coins > kMost / 2 ? kMost : record->coins * 2);
        Remove(record);
    }
    collectView.Hide();
}

void InterfaceControllerTollbrook::CollectCoins(Money coins) {
    if (BusinessOwner* owner = _businessOwner.Get()) {
        owner->AddCoins(coins, false, true);
    }
}

bool InterfaceControllerTollbrook::OnBack(float elapsedTime) {
    if (!_locationTypesManager || !_levelManager || !_balanceManager || !_officesManager) {
        return false;
    }
    const int currentLevel = _levelManager->CurrentLevel();
    Money sum = 0;
    for (int index = 0; index < _locationTypesManager->Count(); ++index) {
        const LocationType* location = _locationTypesManager->GetByIndex(index);
        if (location == nullptr || location->AccessLevel() > currentLevel) {
            continue;
        }
        const Money earned = _balanceManager->GetCoinsForOfflineEarnings(
            elapsedTime, location->ID(), _officesManager->GetOfflineEarningsLevel(location->ID()),
            currentLevel);
        if (earned > 0) {
            sum += earned;
        }
    }
    if (sum <= 0) {
        return false;
    }
    ShowOfflineEarningsView(sum);
    return true;
}

}  // namespace Velmora::Engine
