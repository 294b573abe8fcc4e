/*
 * Offers coins in collect windows and pays them when the player accepts, keeping unpaid amounts in
 * the stored settings until then. A golden parcel, a passed level or a return after absence yields
 * an amount for Show, which fills the window, adds a record to _pendingCollections, stores the
 * list and sends the window's event. Collect pays a record as it is and CollectX2 pays double
 * after a rewarded video; both end in Remove, which drops the record and rewrites the stored list.
 * RestorePending rebuilds the records from that list in a new session. Inject must run before
 * Init, which subscribes to the managers it found.
 */
#include "ui/InterfaceControllerTollbrook.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>
#include <string>

#include <spdlog/spdlog.h>

#include "catalogs/LocationType.h"
#include "catalogs/LocationTypesManager.h"
#include "catalogs/OfficeType.h"
#include "catalogs/PostSubjectType.h"
#include "conveyor/GoldenPackageClicker.h"
#include "conveyor/PostSubject.h"
#include "core/ILevelManager.h"
#include "core/ILocationManager.h"
#include "core/ISoundManager.h"
#include "core/IVibrationManager.h"
#include "core/StoredValuesOfCore.h"
#include "economy/BalanceManager.h"
#include "economy/BusinessOwner.h"
#include "economy/OfflineController.h"
#include "offices/OfficesManager.h"
#include "platform/Container.h"
#include "platform/World.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "ui/AdsController.h"
#include "ui/CollectView.h"
#include "ui/DurationText.h"
#include "ui/FeedbackEffects.h"
#include "ui/GameView.h"
#include "ui/LevelUpOpensView.h"

namespace Velmora::Engine {

namespace {

// "120,4500" → {120, 4500}. A damaged text offers what it can read and says what it skipped.
std::vector<Money> ParsePendingAmounts(const std::string& text, const std::string& key) {
    std::vector<Money> amounts;
    std::size_t start = 0;
    // A comma at the very end adds no piece, while two in a row give an empty one that is reported
    // and skipped.
    while (start < text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        Money value = 0;
        const auto [ptr, error] = std::from_chars(text.data() + start, text.data() + end, value);
        // The number must fill its whole piece and be positive: "120,7x,4500" gives 120 and 4500,
        // as reading "7x" stops before the x. A value too large for Money comes back as an error.
        if (error == std::errc() && ptr == text.data() + end && value > 0) {
            amounts.push_back(value);
        } else {
            spdlog::warn("settings key '{}': '{}' is not an amount of coins; skipped", key,
                         text.substr(start, std::min<std::size_t>(end - start, 40)));
        }
        start = end + 1;
    }
    return amounts;
}

}  // namespace

// The interface loads before the location, so the location's managers may be missing at the
// first injection; the re-injection after the location load fills them.
void InterfaceControllerTollbrook::Inject(Platform::Container& container) {
    InterfaceController::Inject(container);
    // Each injection replaces all these references. Unsubscribe works through them, so it can
    // reach an earlier manager only before the next injection.
    _levelManager = container.TryResolve<Core::ILevelManager>();
    _locationManager = container.TryResolve<Core::ILocationManager>();
    _locationTypesManager = container.TryResolve<LocationTypesManager>();
    _balanceManager = container.TryResolve<BalanceManager>();
    _goldenPackageClicker = container.TryResolve<GoldenPackageClicker>();
    _businessOwner = container.TryResolve<BusinessOwner>();
    _storedValuesOfCore = container.TryResolve<Core::StoredValuesOfCore>();
    _officesManager = container.TryResolve<OfficesManager>();
    _vibrationManager = container.TryResolve<Core::IVibrationManager>();
    _soundManager = container.TryResolve<Core::ISoundManager>();
    _offlineController = container.TryResolve<OfflineController>();
}

void InterfaceControllerTollbrook::Init() {
    InterfaceController::Init();
    if (GoldenPackageClicker* clicker = _goldenPackageClicker.Get()) {
        clicker->OnClick.Subscribe(this, &InterfaceControllerTollbrook::OnClickGoldenPackage);
    }
    if (Core::ILevelManager* levels = _levelManager.Get()) {
        levels->OnLevelPassed.Subscribe(this, &InterfaceControllerTollbrook::OnLevelUp);
    }
    if (BusinessOwner* owner = _businessOwner.Get()) {
        owner->OnTakenCoins.Subscribe(this, &InterfaceControllerTollbrook::OnTakenCoins);
        owner->OnRefusedCoins.Subscribe(this, &InterfaceControllerTollbrook::OnRefusedCoins);
    }
    if (OfflineController* offline = _offlineController.Get()) {
        offline->OnBack.Subscribe(this, &InterfaceControllerTollbrook::OnReturn);
    }
    // Does nothing while the store or the wallet is missing, and can be tried again by a later
    // Init.
    RestorePending();
}

void InterfaceControllerTollbrook::OnDestroy() {
    Unsubscribe();
}

void InterfaceControllerTollbrook::Unsubscribe() {
    // Mirrors the subscriptions made in Init; one added there needs its counterpart here.
    if (GoldenPackageClicker* clicker = _goldenPackageClicker.Get()) {
        clicker->OnClick.Unsubscribe(this, &InterfaceControllerTollbrook::OnClickGoldenPackage);
    }
    if (Core::ILevelManager* levels = _levelManager.Get()) {
        levels->OnLevelPassed.Unsubscribe(this, &InterfaceControllerTollbrook::OnLevelUp);
    }
    if (OfflineController* offline = _offlineController.Get()) {
        offline->OnBack.Unsubscribe(this, &InterfaceControllerTollbrook::OnReturn);
    }
    if (BusinessOwner* owner = _businessOwner.Get()) {
        owner->OnTakenCoins.Unsubscribe(this, &InterfaceControllerTollbrook::OnTakenCoins);
        owner->OnRefusedCoins.Unsubscribe(this, &InterfaceControllerTollbrook::OnRefusedCoins);
    }
}

void InterfaceControllerTollbrook::OnTakenCoins(Money price) {
    (void)price;
    if (_soundManager) {
        _soundManager->Play(Core::GameSound::Purchase);
    }
    // Marks the frame; FeedbackEffects pops the button whose click is reported later in the same
    // frame.
    if (FeedbackEffects* effects = _feedbackEffects.Get()) {
        effects->OnPurchase();
    }
}

void InterfaceControllerTollbrook::OnRefusedCoins(Money price) {
    (void)price;
    if (_soundManager) {
        _soundManager->Play(Core::GameSound::NotEnoughCoins);
    }
}

void InterfaceControllerTollbrook::OnLevelUp(int level) {
    if (LevelUpOpensView* opens = _levelUpOpensView.Get()) {
        // `level` is the one just passed.
        opens->Show(level + 1, _locationManager ? _locationManager->LocationType() : nullptr,
                    _locationTypesManager.Get(), *_balanceManager);
    }
    // The coins are for the level passed, while the view above shows the next one: after level 4
    // it gets 5 and the reward is that of 4. _balanceManager must be present here.
    ShowLevelUpView(_balanceManager->GetCoinsForLevelUp(level));
    if (_soundManager) {
        _soundManager->Play(Core::GameSound::LevelUp);
    }
}

void InterfaceControllerTollbrook::OnClickGoldenPackage(PostSubject& postSubject) {
    const LocationType* locationType = _locationManager->LocationType();
    const PostSubjectType* parcelType = postSubject.PostSubjectType();
    // A parcel without a type counts as id 0 in the location. The office type found for the id
    // sets the level the bonus is based on, so finding none is an error.
    const int idInLocation =
        parcelType != nullptr ? locationType->GetIdInLocationByPostSubjectTypeId(parcelType->ID()) : 0;
    const OfficeType* officeType = locationType->GetOfficeTypeByIdInLocation(idInLocation);
    if (officeType == nullptr) {
        throw std::logic_error("golden parcel tapped in location " + std::to_string(locationType->ID()) +
                               ": no office of the location takes its kind");
    }
    ShowGoldenPackageView(_balanceManager->GetBonusTapGoldenPackage(officeType->Level(), locationType->ID()));
    if (_soundManager) {
        _soundManager->Play(Core::GameSound::GoldenParcelTap);
    }
    if (_vibrationManager) {
        _vibrationManager->RunMedium();
    }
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
    // The record must exist before StorePending, which writes the list from the records. Storing
    // before the event means an amount is already kept when its window is asked to open.
    collectView.SetData(coins);
    SubscribesOnCollectView(collectView, coins);
    StorePending(collectView);
    Platform::UiSystem::Of(GetWorld()).Send(showEvent);
}

void InterfaceControllerTollbrook::SubscribesOnCollectView(CollectView& collectView, Money coins) {
    // Held by pointer so the record stays put as the vector grows: the handler captures its
    // address, and the address of its collectX1Key is the subscription key.
    auto pending = std::make_unique<PendingCollection>();
    pending->coins = coins;
    pending->collectView = &collectView;
    PendingCollection* record = pending.get();
    _pendingCollections.push_back(std::move(pending));
    // Each record has its own handler, so one press with 120 and 4500 waiting pays both, 4620 in
    // all.
    collectView.OnClickCollectX1.Subscribe(
        &record->collectX1Key, [this, record] { Collect(record); }, Token());
    // One request per press, however many amounts wait: the reward pays them all.
    collectView.OnClickCollectX2.Subscribe(
        this,
        [this, view = Platform::Ref<CollectView>(&collectView)] {
            // The video may end after the window or this controller is gone, so both are checked
            // when it does.
            ShowRewardedVideo([controller = Platform::Ref<InterfaceControllerTollbrook>(this), view] {
                if (controller && view) {
                    controller->CollectX2(*view);
                }
            });
        },
        Token());
}

void InterfaceControllerTollbrook::Collect(PendingCollection* pending) {
    // Remove comes last because it destroys the record the other two calls read.
    BurstCoins(pending->collectView);
    CollectCoins(pending->coins);
    Remove(pending);
}

void InterfaceControllerTollbrook::BurstCoins(const Platform::Ref<CollectView>& view) {
    FeedbackEffects* effects = _feedbackEffects.Get();
    if (effects != nullptr && view && view->_coinIconRt) {
        effects->Burst(*view->_coinIconRt);
    }
}

void InterfaceControllerTollbrook::Remove(PendingCollection* pending) {
    // Copied, as the erase below destroys the record it comes from. The X1 key lives in the record
    // too, so it is unsubscribed before the erase.
    const Platform::Ref<CollectView> view = pending->collectView;
    if (view) {
        view->OnClickCollectX1.Unsubscribe(&pending->collectX1Key);
    }
    std::erase_if(_pendingCollections, [pending](const auto& entry) { return entry.get() == pending; });
    if (!view) {
        return;
    }
    // The X2 handler is keyed by the controller and serves all the view's records, so it stays
    // until the last of them is gone.
    const bool more = std::any_of(_pendingCollections.begin(), _pendingCollections.end(),
                                  [&view](const auto& entry) { return entry->collectView == view; });
    if (!more) {
        view->OnClickCollectX2.Unsubscribe(this);
    }
    // With no record left this stores an empty text, so a restart offers nothing from this window.
    StorePending(*view);
}

void InterfaceControllerTollbrook::ShowRewardedVideo(std::function<void()> endCallback) {
    // Without an ads controller the callback is dropped and the amounts go on waiting.
    if (AdsController* ads = AdsController::Instance(GetWorld())) {
        ads->ShowRewardedAd(std::move(endCallback));
    }
}

void InterfaceControllerTollbrook::CollectX2(CollectView& collectView) {
    // Gathered first, since Remove erases from the vector being searched.
    std::vector<PendingCollection*> pending;
    for (const auto& entry : _pendingCollections) {
        if (entry->collectView.Get() == &collectView) {
            pending.push_back(entry.get());
        }
    }
    // The amounts may have been collected singly while the video ran.
    if (pending.empty()) {
        return;
    }
    BurstCoins(&collectView);
    for (PendingCollection* record : pending) {
        constexpr Money kMost = std::numeric_limits<Money>::max();
        // Doubling stops at the largest Money: were that 127, 63 would give 126, and 64 would give
        // 127 instead of overflowing.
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
        // At level 3, locations with access levels 1 and 3 count and one with 5 does not.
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
    _offeredOfflineCoins = sum;
    ShowOfflineEarningsView(sum);
    return true;
}

void InterfaceControllerTollbrook::OnReturn(float elapsedTime) {
    // Cleared first because OnBack sets it only when it offers something; otherwise an earlier
    // offer would remain.
    _offeredOfflineCoins = 0;
    if (_offlineAwayText) {
        // Written before OnBack, which may open the window that shows it.
        _offlineAwayTextForReplace.Fill(*_offlineAwayText, {DurationText(elapsedTime)});
    }
    OnBack(elapsedTime);
    // Runs even when nothing was offered, and after the earnings have been worked out.
    if (OfflineController* offline = _offlineController.Get()) {
        offline->RewriteDate();
    }
}

std::vector<InterfaceControllerTollbrook::Window> InterfaceControllerTollbrook::Windows() {
    // The names must equal those in NameOf: StorePending writes under one and RestorePending reads
    // under the other.
    return {{&_offlineView, kOfflineEarningsShowEvent, "OfflineEarningsView"},
            {&_goldenPackageView, kGoldenPackageShowEvent, "GoldenPackageView"},
            {&_levelUpView, kLevelUpShowEvent, "LevelUpView"}};
}

const char* InterfaceControllerTollbrook::NameOf(const CollectView& view) const {
    if (_offlineView.Get() == &view) {
        return "OfflineEarningsView";
    }
    if (_goldenPackageView.Get() == &view) {
        return "GoldenPackageView";
    }
    // Null marks a view that is none of the three windows; its amounts are neither stored nor
    // listed.
    return _levelUpView.Get() == &view ? "LevelUpView" : nullptr;
}

std::string InterfaceControllerTollbrook::PendingKey(const std::string& window) {
    // Part of the saved data: the level-up window's key is "PendingCollection LevelUpView", and a
    // changed prefix or name would orphan amounts already stored.
    return "PendingCollection " + window;
}

std::vector<InterfaceControllerTollbrook::PendingAmount> InterfaceControllerTollbrook::PendingAmounts()
    const {
    std::vector<PendingAmount> amounts;
    // One entry per record, so a window with two amounts waiting appears twice.
    for (const auto& pending : _pendingCollections) {
        if (const CollectView* view = pending->collectView.Get()) {
            if (const char* name = NameOf(*view)) {
                amounts.push_back({name, pending->coins});
            }
        }
    }
    return amounts;
}

void InterfaceControllerTollbrook::StorePending(const CollectView& view) {
    const char* name = NameOf(view);
    if (name == nullptr || !_storedValuesOfCore) {
        return;
    }
    // Rewrites the window's whole list in the form ParsePendingAmounts reads, such as "120,4500".
    std::string text;
    for (const auto& pending : _pendingCollections) {
        if (pending->collectView.Get() == &view) {
            text += (text.empty() ? "" : ",") + std::to_string(pending->coins);
        }
    }
    _storedValuesOfCore->Set<std::string>(PendingKey(name), text);
}

void InterfaceControllerTollbrook::RestorePending() {
    // Paid through the location's wallet: wait for the injection that brings it.
    if (_restored || !_storedValuesOfCore || !_businessOwner) {
        return;
    }
    // Set once both store and wallet exist, so that later calls do not add the same amounts again.
    _restored = true;
    for (const Window& window : Windows()) {
        CollectView* view = window.view->Get();
        if (view == nullptr) {
            continue;
        }
        const std::string key = PendingKey(window.name);
        const std::vector<Money> amounts =
            ParsePendingAmounts(_storedValuesOfCore->Get<std::string>(key), key);
        for (const Money coins : amounts) {
            view->SetData(coins);
            SubscribesOnCollectView(*view, coins);
        }
        if (!amounts.empty()) {
            if (view == _offlineView.Get() && _offlineAwayText) {
                // How long is not kept: the window says only what it offers.
                _offlineAwayText->text.clear();
            }
            // Rewrites the text from the records, which drops any piece that could not be read.
            StorePending(*view);
            spdlog::info("{} waiting amount(s) of the {} offered again", amounts.size(), window.name);
            Platform::UiSystem::Of(GetWorld()).Send(window.showEvent);
        }
    }
}

}  // namespace Velmora::Engine
