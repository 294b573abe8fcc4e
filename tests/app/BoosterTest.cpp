/*
 * Checks how the double-money and golden boosters start, restart, outlast a location change and
 * end, and how a watched advertisement doubles pending collections. The fixture steps the game
 * until the wallet, the golden booster's view and a rewarded advertisement are available; the
 * tests then call the views directly and move game time on with Until or Seconds. The accessors
 * search the world on each call, so they also work after a location change.
 */
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "app/Game.h"
#include "conveyor/PostSubject.h"
#include "conveyor/PostSubjectsCreator.h"
#include "core/LocationManager.h"
#include "economy/BalanceManager.h"
#include "economy/BusinessOwner.h"
#include "platform/World.h"
#include "platform/null/NullBackend.h"
#include "platform/null/ScriptedAdNetwork.h"
#include "platform/ui/Button.h"
#include "support/TempFolder.h"
#include "ui/AdsController.h"
#include "ui/BoosterAllGoldView.h"
#include "ui/BoosterX2MoneyView.h"
#include "ui/CollectView.h"
#include "ui/InterfaceControllerTollbrook.h"
#include "ui/TimerView.h"

namespace Velmora {
namespace {

// The real game, headless, with its scripted ad network: boosters and the collect windows as the
// player meets them.
class BoosterTest : public testing::Test {
protected:
    BoosterTest()
        : game(backend,
               App::GameOptions{folder.Path(), TOLLBROOK_DATA_DIR, 3, true, std::nullopt}) {
        Until([this] {
            return Owner() != nullptr && gold() != nullptr && Ads() != nullptr && Ads()->IsRewardedReady();
        });
        network = world.FindComponent<Platform::ScriptedAdNetwork>();
    }

    // Steps the game until the condition holds or the given game time, not wall-clock time, has
    // passed. The final call decides the result, so a condition met by the last step still counts.
    bool Until(const std::function<bool()>& done, double seconds = 60.0) {
        const double until = world.Time().Time() + seconds;
        while (!done() && world.Time().Time() < until) {
            game.Step();
        }
        return done();
    }
    void Seconds(double seconds) { world.RunSeconds(seconds); }
    Engine::BusinessOwner* Owner() const { return world.FindComponent<Engine::BusinessOwner>(); }
    Engine::AdsController* Ads() const { return Engine::AdsController::Instance(world); }
    Engine::BoosterAllGoldView* gold() const { return world.FindComponent<Engine::BoosterAllGoldView>(); }
    Engine::BoosterX2MoneyView* x2() const { return world.FindComponent<Engine::BoosterX2MoneyView>(); }
    // Watches one advertisement to its end for `reward`.
    void Watch(std::function<void()> reward) {
        ASSERT_TRUE(Until([this] { return Ads()->IsRewardedReady(); }));
        Ads()->ShowRewardedAd(std::move(reward));
        // The extra tenth of a second carries the game past the end of the countdown, so the
        // reward has run when the caller goes on.
        Seconds(network->settings.countdownSeconds + 0.1);
    }
    std::vector<Engine::PostSubject*> Parcels() const { return world.FindComponents<Engine::PostSubject>(); }

    // Declaration order matters: the game is built from the folder and the backend and must be
    // destroyed before them, and the world reference is taken from the game.
    Testing::TempFolder folder{"booster"};
    Platform::NullBackend backend;
    App::Game game;
    Platform::World& world = game.GetWorld();
    Platform::ScriptedAdNetwork* network = nullptr;
};

TEST_F(BoosterTest, DoubleMoneyRunsItsFullTimeAndASecondRewardRestartsIt) {
    ASSERT_NE(x2(), nullptr);
    Watch([this] { x2()->SetRateX2(); });
    EXPECT_EQ(Owner()->Rate(), 2.0f);
    EXPECT_TRUE(x2()->_timerView->Owner().ActiveSelf());

    // 100 s here plus 290 s after the second reward exceed 300 s, so a rate still at 2 shows that
    // the countdown began again.
    Seconds(100.0);
    Watch([this] { x2()->SetRateX2(); });
    Seconds(290.0);
    EXPECT_EQ(Owner()->Rate(), 2.0f) << "the second reward counts a full 300 s again";
    // 300 - 290 leaves 10 s; the tolerance covers the extra 0.1 s in Watch and the frame steps.
    EXPECT_NEAR(x2()->_timerView->Duration() - x2()->_timerView->ElapsedTime(), 10.0f, 0.5f);
    Seconds(11.0);
    EXPECT_EQ(Owner()->Rate(), 1.0f);
    EXPECT_FALSE(x2()->_timerView->Owner().ActiveSelf());
}

TEST_F(BoosterTest, GoldenBoosterGildsEveryParcelAndGivesBackOnlyThoseItGilded) {
    ASSERT_TRUE(Until([this] { return Parcels().size() >= 3; }));
    // These references can be tested after a parcel is destroyed, which plain pointers would not
    // allow.
    std::vector<Platform::Ref<Engine::PostSubject>> before;
    for (auto* parcel : Parcels()) {
        before.emplace_back(parcel);
    }
    before[0]->SetPriceType(Engine::PostSubjectPriceType::Gold);  // golden by chance
    // Parcels can be golden by chance, so the others are set to the default type to give a known
    // start with exactly one golden parcel.
    for (std::size_t i = 1; i < before.size(); ++i) {
        before[i]->SetPriceType(Engine::PostSubjectPriceType::Default);
    }
    gold()->StartBooster();
    for (auto& parcel : before) {
        EXPECT_EQ(parcel->PriceType(), Engine::PostSubjectPriceType::Gold);
    }
    world.Destroy(before[1]->Owner());  // destroyed during the booster: forgotten
    // Long enough for new parcels to join the survivors, and well within the booster's 60 s.
    Seconds(20.0);
    std::vector<Platform::Ref<Engine::PostSubject>> created;
    for (auto* parcel : Parcels()) {
        EXPECT_EQ(parcel->PriceType(), Engine::PostSubjectPriceType::Gold) << "new parcels are golden";
        created.emplace_back(parcel);
    }
    EXPECT_TRUE(gold()->IsActiveBooster());
    EXPECT_FALSE(gold()->Shown()) << "the button never shows while the booster runs";

    // 20 + 41 = 61 s, just past the end of the booster.
    Seconds(41.0);
    EXPECT_FALSE(gold()->IsActiveBooster());
    // The parcel may have been destroyed during the minute, in which case there is nothing to
    // compare.
    if (before[0]) {
        EXPECT_EQ(before[0]->PriceType(), Engine::PostSubjectPriceType::Gold) << "golden before stays golden";
    }
    int gilded = 0;
    for (auto& parcel : created) {
        // Leaves out destroyed parcels and the one that was golden beforehand. Parcels made after
        // the booster ended are not in the list, as they may be golden by chance.
        gilded += parcel && parcel != before[0] && parcel->PriceType() == Engine::PostSubjectPriceType::Gold;
    }
    EXPECT_EQ(gilded, 0) << "parcels the booster gilded return to the default type";
}

TEST_F(BoosterTest, BothBoostersCarryOverALocationChangeAndEndThere) {
    x2()->SetRateX2();
    gold()->StartBooster();
    Seconds(10.0);
    world.FindComponent<Core::LocationManager>()->Load(2);
    // The location type can be null while loading, so it is tested before its ID is read.
    ASSERT_TRUE(Until([this] {
        return Owner() != nullptr && world.FindComponent<Core::LocationManager>()->LocationType() &&
               world.FindComponent<Core::LocationManager>()->LocationType()->ID() == 2;
    }));
    // At least 30 s have passed since both boosters started, which leaves either one time to run.
    Seconds(20.0);
    EXPECT_EQ(Owner()->Rate(), 2.0f) << "the new location's wallet pays double";
    EXPECT_TRUE(gold()->IsActiveBooster());
    ASSERT_FALSE(Parcels().empty());
    for (auto* parcel : Parcels()) {
        EXPECT_EQ(parcel->PriceType(), Engine::PostSubjectPriceType::Gold);
    }
    Seconds(31.0);  // the golden booster's 60 s are over
    EXPECT_FALSE(gold()->IsActiveBooster());
    int golden = 0;
    for (auto* parcel : Parcels()) {
        golden += parcel->PriceType() == Engine::PostSubjectPriceType::Gold;
    }
    // Asks for at least one parcel that is not golden instead of none golden, because chance can
    // still make golden ones.
    EXPECT_LT(golden, static_cast<int>(Parcels().size()));
    // 10 + 20 + 31 + 240 = 301 s, plus the loading time, takes the double rate past its 300 s.
    Seconds(240.0);
    EXPECT_EQ(Owner()->Rate(), 1.0f);
}

TEST_F(BoosterTest, ATimerDestroyedMidwayStillEndsTheBooster) {
    x2()->SetRateX2();
    Seconds(1.0);
    // The timer goes after about 1 s of 300, so the rate can fall back this early only through the
    // timer's destruction.
    world.Destroy(x2()->_timerView->Owner());
    Seconds(0.1);
    EXPECT_EQ(Owner()->Rate(), 1.0f);
}

TEST_F(BoosterTest, OneWatchedAdvertisementPaysEveryPendingCollectionTwiceAndClosesTheWindow) {
    auto* controller = world.FindComponent<Engine::InterfaceControllerTollbrook>();
    Engine::CollectView& window = *controller->_levelUpView;
    // Two collections are left pending together, so that one advertisement has to pay for both.
    controller->ShowLevelUpView(100);
    controller->ShowLevelUpView(250);
    Seconds(0.5);
    ASSERT_TRUE(window._collectX2UIButton->Owner().ActiveInHierarchy())
        << "x2 is offered while an ad is ready";
    // A rate other than 1 shows that the payment is multiplied by the wallet's rate as well as by
    // the advertisement.
    Owner()->SetRate(2.0f);

    // Closes the next advertisement after 1 s, before its countdown is complete, so no reward is
    // due.
    network->closeNextAfterSeconds = 1.0;
    const Money before = Owner()->Coins();
    window._collectX2UIButton->Click();
    Seconds(2.0);
    EXPECT_EQ(Owner()->Coins(), before) << "closed early: nothing paid";
    EXPECT_TRUE(window.Owner().ActiveSelf()) << "the window stays open with its amounts";
    EXPECT_EQ(controller->PendingCollectionCount(), 2u);

    ASSERT_TRUE(Until([this] { return Ads()->IsRewardedReady(); }));
    // Gives the window a few frames to offer the x2 button again once the next advertisement is
    // ready.
    Seconds(0.1);
    ASSERT_TRUE(window._collectX2UIButton->Owner().ActiveInHierarchy());
    window._collectX2UIButton->Click();
    Seconds(network->settings.countdownSeconds + 1.0);
    // The sum is 2 * 2 * 350 = 1400 coins on top of the balance read before the first click.
    EXPECT_EQ(Owner()->Coins(), before + 2 * 2 * (100 + 250)) << "twice a plain collect, at rate 2";
    EXPECT_EQ(controller->PendingCollectionCount(), 0u);
    EXPECT_FALSE(window.Owner().ActiveSelf());
}

}  // namespace
}  // namespace Velmora
