#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/InterfaceController.h"
#include "economy/Money.h"
#include "platform/Ref.h"
#include "ui/TextForReplace.h"

namespace Velmora {
class LocationTypesManager;
}

namespace Velmora::Platform {
class Text;
}

namespace Velmora::Core {
class ILevelManager;
class ILocationManager;
class ISoundManager;
class IVibrationManager;
class StoredValuesOfCore;
}  // namespace Velmora::Core

namespace Velmora::Engine {

class BalanceManager;
class BusinessOwner;
class CollectView;
class FeedbackEffects;
class LevelUpOpensView;
class GameView;
class GoldenPackageClicker;
class OfflineController;
class OfficesManager;
class PostSubject;

// The game's interface controller: owns the three collect windows (offline earnings, golden
// package, level-up), opens them with an amount and pays the amount when the player collects.
// Each opened window leaves a pending collection on its view until the next collect there, so a
// window opened twice before collecting pays both amounts on one press. While an advertisement is
// ready the windows offer "x2": one watched advertisement pays every pending amount twice.
class InterfaceControllerTollbrook : public Core::InterfaceController {
public:
    static constexpr const char* kOfflineEarningsShowEvent = "OfflineEarningsView - Show";
    static constexpr const char* kGoldenPackageShowEvent = "GoldenPackageView - Show";
    static constexpr const char* kLevelUpShowEvent = "LevelUpView - Show";

    // Authored configuration.
    Platform::Ref<Engine::GameView> _gameView;
    Platform::Ref<CollectView> _offlineView;
    Platform::Ref<CollectView> _goldenPackageView;
    Platform::Ref<CollectView> _levelUpView;
    // The offline window's line of how long the player was away; its pattern has "{1}".
    Platform::Ref<Platform::Text> _offlineAwayText;
    // Optional: the level-up window's line of what the level opens, and the purchase and collect
    // effects.
    Platform::Ref<LevelUpOpensView> _levelUpOpensView;
    Platform::Ref<FeedbackEffects> _feedbackEffects;

    void Inject(Platform::Container& container) override;
    // Runs on every injection; leaves exactly one golden-tap and one level-passed subscription.
    void Init() override;
    void OnDestroy() override;

    // `level` is the level just completed.
    void OnLevelUp(int level);
    void OnClickGoldenPackage(PostSubject& postSubject);
    // A purchase paid or refused anywhere in the interface sounds here.
    void OnTakenCoins(Money price);
    void OnRefusedCoins(Money price);
    void ShowOfflineEarningsView(Money coins);
    void ShowGoldenPackageView(Money coins);
    void ShowLevelUpView(Money coins);
    void SubscribesOnCollectView(CollectView& collectView, Money coins);
    // Pays with the coin rate of now; collected coins do not count towards the level progress.
    void CollectCoins(Money coins);
    // Shows a rewarded advertisement; `endCallback` runs once it has paid.
    void ShowRewardedVideo(std::function<void()> endCallback);
    // One watched advertisement pays every pending collection of the view twice, then closes it.
    void CollectX2(CollectView& collectView);
    // The offline earnings of every reached location over `elapsedTime` seconds away; shows them
    // and returns true when there is something to collect.
    bool OnBack(float elapsedTime);

    std::size_t PendingCollectionCount() const { return _pendingCollections.size(); }

    // A waiting amount, by the name of its window ("LevelUpView", …).
    struct PendingAmount {
        std::string window;
        Money coins = 0;
    };
    std::vector<PendingAmount> PendingAmounts() const;
    // The offline earnings offered at the last return, 0 when nothing was offered.
    Money OfferedOfflineCoins() const { return _offeredOfflineCoins; }
    // The settings key of a window's waiting amounts: decimal amounts separated by commas.
    static std::string PendingKey(const std::string& window);

private:
    // An opened window's amount, waiting for the next collect on its view.
    struct PendingCollection {
        Money coins = 0;
        Platform::Ref<CollectView> collectView;
        // Identifies the collect-x1 callback on the view's notification; the collect-x2 callback is
        // one per view, keyed by the controller.
        char collectX1Key = 0;
    };

    void Show(CollectView& collectView, Money coins, const char* showEvent);
    void Collect(PendingCollection* pending);
    void Remove(PendingCollection* pending);
    // Collected coins fly from the window's coin to the counter.
    void BurstCoins(const Platform::Ref<CollectView>& view);
    void Unsubscribe();
    // A return after a minute or more: the offer is stored and the moment renewed in one frame, so a
    // kill while the window is open offers the same amount once at the next start.
    void OnReturn(float elapsedTime);
    // The windows of the collect views, with their show events and names.
    struct Window {
        Platform::Ref<CollectView>* view;
        const char* showEvent;
        const char* name;
    };
    std::vector<Window> Windows();
    const char* NameOf(const CollectView& view) const;
    // Writes the view's waiting amounts to the store, in the frame they change.
    void StorePending(const CollectView& view);
    // Offers the amounts a previous run left waiting, once per interface.
    void RestorePending();

    Platform::Ref<Core::ILevelManager> _levelManager;
    Platform::Ref<Core::ILocationManager> _locationManager;
    Platform::Ref<LocationTypesManager> _locationTypesManager;
    Platform::Ref<BalanceManager> _balanceManager;
    Platform::Ref<GoldenPackageClicker> _goldenPackageClicker;
    Platform::Ref<BusinessOwner> _businessOwner;
    Platform::Ref<Core::StoredValuesOfCore> _storedValuesOfCore;
    Platform::Ref<OfficesManager> _officesManager;
    Platform::Ref<Core::IVibrationManager> _vibrationManager;
    Platform::Ref<Core::ISoundManager> _soundManager;
    Platform::Ref<OfflineController> _offlineController;
    std::vector<std::unique_ptr<PendingCollection>> _pendingCollections;
    Money _offeredOfflineCoins = 0;
    TextForReplace _offlineAwayTextForReplace;
    bool _restored = false;
};

}  // namespace Velmora::Engine
