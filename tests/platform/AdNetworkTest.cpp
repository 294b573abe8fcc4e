/*
 * Runs the scripted and the house ad networks on simulated time and checks which events they raise
 * and in what order. A Journal subscribes to a network and turns its rewarded-ad events into short
 * lines that the tests compare. The scripted network is asked for several loads in a row to show
 * its pattern of failures and fills. The house network starts each test with an ad loaded, which
 * is then watched to the end, closed early, or left aside for a banner.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/HouseAdNetwork.h"
#include "platform/null/ScriptedAdNetwork.h"
#include "platform/ui/Button.h"
#include "support/TestWorld.h"

namespace Velmora {
namespace {

// What the network told, in order.
struct Journal {
    std::vector<std::string> lines;
    // A template, so that both network classes can be watched through their events of the same
    // names. The handlers capture this, so the journal must stay in place while the network raises
    // events.
    template <class Network>
    void Watch(Network& network) {
        network.OnRewardedAdLoadedEvent.Subscribe(
            this, [this](const std::string&, const Platform::AdInfo&) { lines.push_back("loaded"); });
        network.OnRewardedAdLoadFailedEvent.Subscribe(
            this, [this](const std::string&, const Platform::AdError&) { lines.push_back("failed"); });
        network.OnRewardedAdRevenuePaidEvent.Subscribe(
            this, [this](const std::string&, const Platform::AdInfo& info) {
                lines.push_back("revenue " + info.networkName);
            });
        network.OnRewardedAdReceivedRewardEvent.Subscribe(
            this, [this](const std::string&, const Platform::AdReward&, const Platform::AdInfo&) {
                lines.push_back("reward");
            });
        network.OnRewardedAdHiddenEvent.Subscribe(
            this, [this](const std::string&, const Platform::AdInfo&) { lines.push_back("hidden"); });
    }
};

class AdNetworkTest : public Testing::TestWorld {};

TEST_F(AdNetworkTest, LoadsFailFirstThenFillAtTheirRateSpreadEvenly) {
    auto& network = Make("Ads").AddComponent<Platform::ScriptedAdNetwork>();
    network.settings.loadLatencySeconds = 0.5;
    network.settings.failFirst = 2;
    network.settings.fillRate = 0.5;
    Journal journal;
    journal.Watch(network);
    for (int i = 0; i < 6; ++i) {
        network.LoadRewardedAd("r");
        // The loop makes twelve calls, yet the network counts six requests.
        network.LoadRewardedAd("r");  // a second request while one runs is moot
        // Longer than the 0.5 second latency, so the request has its answer before the ready
        // check.
        Seconds(0.6);
        if (network.IsRewardedAdReady("r")) {
            network.ShowRewardedAd("r");
            Seconds(network.settings.countdownSeconds + 0.1);
        }
    }
    EXPECT_EQ(network.LoadRequests(), 6);
    // Shown ads add revenue, reward and hidden lines to the journal; these are filtered out to
    // leave the load results.
    const std::vector<std::string> loads = [&] {
        std::vector<std::string> only;
        for (const auto& line : journal.lines) {
            if (line == "loaded" || line == "failed") {
                only.push_back(line);
            }
        }
        return only;
    }();
    // The first two fail by failFirst. At a fill rate of 0.5 the other four then alternate, loaded
    // first, rather than falling at random.
    EXPECT_EQ(loads, (std::vector<std::string>{"failed", "failed", "loaded", "failed", "loaded", "failed"}));
}

class HouseAdTest : public Testing::TestWorld {
protected:
    HouseAdTest() {
        network = &Make("Ads").AddComponent<Platform::HouseAdNetwork>();
        network->settings.loadLatencySeconds = 0.2;
        network->settings.countdownSeconds = 3.0;
        network->settings.networkName = "House";
        // Watching starts before the load, or the "loaded" line the tests expect would be missed.
        journal.Watch(*network);
        network->LoadRewardedAd("r");
        // Past the 0.2 second latency, so the ad is ready when a test body begins.
        Seconds(0.3);
    }

    Platform::HouseAdNetwork* network = nullptr;
    Journal journal;
};

TEST_F(HouseAdTest, TheAdvertisementCoversTheScreenPaysAfterItsCountdownAndClosesOnThePress) {
    ASSERT_TRUE(network->IsRewardedAdReady("r"));
    network->ShowRewardedAd("r");
    EXPECT_NE(world->Find("House Advertisement"), nullptr);
    // Half a second short of the 3 second countdown: revenue is already reported, the reward is
    // not.
    Seconds(2.5);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"loaded", "revenue House"}));
    EXPECT_GT(network->CountdownLeft(), 0.0f);

    Seconds(1.0);
    EXPECT_EQ(journal.lines.back(), "reward");
    EXPECT_TRUE(network->Showing()) << "it stays up until closed";

    network->CloseButton()->Click();
    // The closing is checked after a frame has run, for both the event and the removed object.
    Frames(1);
    EXPECT_EQ(journal.lines.back(), "hidden");
    EXPECT_EQ(world->Find("House Advertisement"), nullptr);
}

TEST_F(HouseAdTest, ClosingDuringTheCountdownEarnsNothing) {
    network->ShowRewardedAd("r");
    Seconds(1.0);
    network->CloseButton()->Click();
    // Runs well past the moment the countdown would have ended, so a late reward would show in the
    // journal.
    Seconds(5.0);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"loaded", "revenue House", "hidden"}));
}

TEST_F(HouseAdTest, TheBannerShowsAStripAndReportsItsHeight) {
    network->CreateBanner("b", Platform::BannerPosition::BottomCenter);
    Seconds(0.3);
    EXPECT_EQ(network->BannerHeight(), 0.0f) << "created is not shown";
    network->ShowBanner("b");
    EXPECT_NE(world->Find("House Banner"), nullptr);
    EXPECT_FLOAT_EQ(network->BannerHeight(), 150.0f);  // 1080 pixels across: canvas units are pixels
    network->HideBanner("b");
    // A frame passes before the strip is looked up, as after closing an advertisement.
    Frames(1);
    EXPECT_EQ(world->Find("House Banner"), nullptr);
    EXPECT_EQ(network->BannerHeight(), 0.0f);
}

}  // namespace
}  // namespace Velmora
