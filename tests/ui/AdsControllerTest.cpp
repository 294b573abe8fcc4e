/*
 * Drives the ads controller against a scripted ad network and checks loading, retry delays, reward
 * payout and revenue reporting. The fixture puts both on one scene object, and each controller
 * test builds that object first, then steps world time and reads counters kept by the controller,
 * the network or the HTTP client. The reporting tests follow a finished showing through to a local
 * server or a port that refuses it. Two closing tests check number formatting, percent encoding
 * and the report URL without any world.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/HttpClient.h"
#include "platform/null/ScriptedAdNetwork.h"
#include "support/LogCapture.h"
#include "support/LoopbackServer.h"
#include "support/TestWorld.h"
#include "ui/AdsController.h"
#include "ui/RevenueReport.h"

namespace Velmora {
namespace {

using testing::HasSubstr;
using testing::Not;

class AdsControllerTest : public Testing::TestWorld {
protected:
    // The controller and its scripted network on one object; `configure` sets authored fields
    // before the controller wakes.
    template <class Configure>
    void Build(Configure configure) {
        world->BeginConstruction();
        Platform::SceneObject& object = Make("Ads Controller");
        network = &object.AddComponent<Platform::ScriptedAdNetwork>();
        // The waits in the tests rest on these two values: a load takes half a second, so
        // Seconds(1.0) covers it, and a showing lasts five seconds, so Seconds(5.1) runs just past
        // its end. They are set before configure runs, so a test can override them.
        network->settings.loadLatencySeconds = 0.5;
        network->settings.countdownSeconds = 5.0;
        ads = &object.AddComponent<Engine::AdsController>();
        ads->RewardAdUnitId = "rewarded";
        ads->BannerAdUnitId = "banner";
        configure();
        world->EndConstruction();
    }
    void Build() {
        Build([] {});
    }
    // Needs Build first, because ads is null until then. The limit of 6000 steps turns an ad that
    // never loads into a failed assertion instead of an endless loop.
    void UntilReady() {
        for (int i = 0; i < 6000 && !ads->IsRewardedReady(); ++i) {
            world->Step();
        }
        ASSERT_TRUE(ads->IsRewardedReady());
    }

    Platform::ScriptedAdNetwork* network = nullptr;
    Engine::AdsController* ads = nullptr;
};

TEST_F(AdsControllerTest, InitialisesTheSdkShowsTheBannerAndLoadsARewardedAd) {
    Build([this] { ads->MediationSdkKey = "key-1"; });
    EXPECT_EQ(Engine::AdsController::Instance(*world), ads);
    // Build steps no frame itself, so the key and the user id must have reached the network by the
    // time construction ends. The ad is still loading at this point.
    EXPECT_EQ(network->SdkKey(), "key-1");
    EXPECT_EQ(network->UserId(), "USER_ID");
    EXPECT_FALSE(ads->IsRewardedReady());

    Seconds(1.0);

    EXPECT_TRUE(network->BannerShown());
    EXPECT_GT(network->BannerHeight(), 0.0f);
    EXPECT_TRUE(ads->IsRewardedReady());
    EXPECT_EQ(network->LoadRequests(), 1);
}

TEST_F(AdsControllerTest, FailedLoadsBackOffUpToSixtyFourSecondsAndASuccessRestartsTheSequence) {
    Build([this] {
        // With no load latency, the time between two requests is the retry delay alone.
        network->settings.loadLatencySeconds = 0.0;
        network->settings.failFirst = 8;
    });
    std::vector<double> requestTimes;
    int seen = 0;
    // Nine requests are needed to measure eight gaps. The expected delays add up to 254 seconds,
    // so the limit of 400 leaves room and still ends the loop if the retries stop.
    while (requestTimes.size() < 9 && world->Time().Time() < 400.0) {
        world->Step();
        if (network->LoadRequests() != seen) {
            seen = network->LoadRequests();
            requestTimes.push_back(world->Time().Time());
        }
    }
    ASSERT_EQ(requestTimes.size(), 9u);
    // The delay doubles with each failure and stops growing at the sixth: failure 3 waits 8
    // seconds, failure 6 waits 64, and failures 7 and 8 wait 64 as well. The tolerance of 0.05
    // absorbs the rounding to whole frames.
    const std::vector<double> expected = {2, 4, 8, 16, 32, 64, 64, 64};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(requestTimes[i + 1] - requestTimes[i], expected[i], 0.05)
            << "delay after failure " << i + 1;
    }
    Frames(2);
    EXPECT_TRUE(ads->IsRewardedReady()) << "the ninth load fills";
    EXPECT_EQ(ads->RetryAttempt(), 0);

    // Watched to the end, the reload fails once more: back at 2 seconds.
    network->settings.fillRate = 0.0;
    ads->ShowRewardedAd([] {});
    Seconds(5.1);
    const int afterShowing = network->LoadRequests();
    EXPECT_EQ(ads->RetryAttempt(), 1);
    // The reload fails as the showing ends, around 5.0 seconds, so its retry is due around 7.0.
    // The count is read just before that moment and again 0.2 seconds later, which tells a
    // 2-second delay from a longer one left over from the earlier failures.
    Seconds(1.9);
    EXPECT_EQ(network->LoadRequests(), afterShowing);
    Seconds(0.2);
    EXPECT_EQ(network->LoadRequests(), afterShowing + 1);
}

TEST_F(AdsControllerTest, ARewardPaysOnceEvenWhenReportedTwice) {
    Build();
    UntilReady();
    int paid = 0;
    ads->ShowRewardedAd([&] { ++paid; });
    Seconds(5.1);
    ASSERT_EQ(paid, 1);

    // Raises the network's reward event by hand once the showing has already paid. Both the
    // caller's action and the Rewarded count must stay at one.
    network->OnRewardedAdReceivedRewardEvent.Invoke("rewarded", Platform::AdReward{"reward", 1},
                                                    Platform::AdInfo{});
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(ads->Rewarded(), 1);
}

TEST_F(AdsControllerTest, OnlyTheLaterCallersActionRuns) {
    Build();
    std::vector<std::string> paid;
    // This action must be dropped, not kept for the next showing; otherwise "early" would be paid
    // when the later ad finishes.
    ads->ShowRewardedAd([&] { paid.push_back("early"); });  // nothing ready yet: nothing shows
    EXPECT_EQ(network->Showings(), 0);
    UntilReady();
    ads->ShowRewardedAd([&] { paid.push_back("later"); });
    Seconds(5.1);
    EXPECT_EQ(paid, std::vector<std::string>{"later"});
}

TEST_F(AdsControllerTest, ClosingEarlyPaysNothingAndReloadsAtOnce) {
    Build();
    UntilReady();
    int paid = 0;
    // The ad closes after two of its five seconds, before the reward is earned. The check comes
    // 0.1 seconds after that, too soon for even the shortest retry delay, so the second request
    // can only be the immediate reload.
    network->closeNextAfterSeconds = 2.0;
    ads->ShowRewardedAd([&] { ++paid; });
    Seconds(2.1);
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(network->Showing());
    EXPECT_EQ(network->LoadRequests(), 2) << "hidden reloads without waiting";
    EXPECT_EQ(ads->RetryAttempt(), 0);
}

TEST_F(AdsControllerTest, NoRevenueUrlSendsNothingAndNeverLoadsTheHttpClient) {
    Build();
    UntilReady();
    ads->ShowRewardedAd([] {});
    Seconds(5.1);
    EXPECT_EQ(ads->RevenueReportsSent(), 0);
    EXPECT_EQ(Platform::HttpClient::Find(*world), nullptr);
}

TEST_F(AdsControllerTest, TheRevenueReportArrivesWithEveryValueIntactAndTheIdNeverLogged) {
    Testing::LoopbackServer server;
    backend.DeviceSettings().applicationId = "com.velmora.tollbrook";
    // The id and the network name below contain characters with a meaning in URLs. Without
    // encoding, "&x=1" would reach the server as a separate parameter x.
    backend.DeviceSettings().advertisingId = "ad-id-1234&x=1";
    Build([&] {
        ads->_url = server.BaseUrl();
        network->settings.networkName = "Ads & More/ü";
        network->settings.countryCode = "DE";
        network->settings.revenuePerShow = 0.25;
        network->settings.revenuePrecision = "exact";
    });
    UntilReady();
    // Capturing at debug level makes the check for the missing id cover debug lines too. It starts
    // before the showing, so the report's own log line is included.
    const Testing::LogCapture log(spdlog::level::debug);

    ads->ShowRewardedAd([] {});
    for (int i = 0; i < 20000 && server.Requests().empty(); ++i) {
        world->Step();
    }

    ASSERT_EQ(server.Requests().size(), 1u);
    const auto received = server.Requests().front();
    EXPECT_EQ(received.path, "/rt-revenue-api/");
    // Comparing the whole map also catches missing, extra and repeated parameters. It is sorted by
    // key, so it says nothing about the order in which they were sent.
    const std::multimap<std::string, std::string> expected = {
        {"bundle", "com.velmora.tollbrook"}, {"revenue", "0.25"},    {"country", "DE"},
        {"network", "Ads & More/ü"},         {"precision", "exact"}, {"idfa", "ad-id-1234&x=1"}};
    EXPECT_EQ(received.params, expected);
    EXPECT_EQ(ads->RevenueReportsSent(), 1);
    EXPECT_THAT(log.Text(), HasSubstr("rt-revenue-api/?bundle=com.velmora.tollbrook&revenue=0.25"));
    EXPECT_THAT(log.Text(), Not(HasSubstr("ad-id-1234")));
}

TEST_F(AdsControllerTest, AnEmptyAdvertisingIdIsSentAsAnEmptyLastValue) {
    Testing::LoopbackServer server;
    Build([&] { ads->_url = server.BaseUrl(); });
    UntilReady();
    ads->ShowRewardedAd([] {});
    for (int i = 0; i < 20000 && server.Requests().empty(); ++i) {
        world->Step();
    }
    ASSERT_EQ(server.Requests().size(), 1u);
    // Checks the raw query, so the key has to be present with nothing after the equals sign.
    EXPECT_THAT(server.Requests().front().rawQuery, testing::EndsWith("&idfa="));
}

TEST_F(AdsControllerTest, ARefusingEndpointCostsNothingButALogLine) {
    Build([&] { ads->_url = "http://127.0.0.1:" + std::to_string(Testing::RefusingPort()); });
    UntilReady();
    int paid = 0;
    ads->ShowRewardedAd([&] { ++paid; });
    Seconds(6.0);
    EXPECT_EQ(paid, 1);
    // The counter includes a report that no server accepted; the refusal shows up separately in
    // the client's Failed count, which may take further steps to change.
    EXPECT_EQ(ads->RevenueReportsSent(), 1);
    for (int i = 0; i < 20000 && Platform::HttpClient::Of(*world).Failed() == 0; ++i) {
        world->Step();
    }
    EXPECT_EQ(Platform::HttpClient::Of(*world).Failed(), 1);
}

struct RevenueCase {
    double revenue;
    const char* text;
};

TEST(RevenueReportTest, RevenueIsWrittenInTheInvariantGeneralFormat) {
    // The cases mark where the notation switches: 0.0001 stays plain while 1.5e-5 becomes
    // "1.5E-05" with a two-digit exponent, and 1e15 is written as "1E+15". Whole numbers carry no
    // decimal point, so 12.0 gives "12".
    const RevenueCase cases[] = {{0.25, "0.25"},       {1.5e-5, "1.5E-05"}, {0.0001, "0.0001"},
                                 {0.00012, "0.00012"}, {12.0, "12"},        {123.456, "123.456"},
                                 {1e15, "1E+15"},      {0.0, "0"},          {-0.5, "-0.5"}};
    for (const auto& [revenue, text] : cases) {
        EXPECT_EQ(Engine::FormatRevenue(revenue), text) << revenue;
    }
}

TEST(RevenueReportTest, EveryValueIsPercentEncodedAndTheLogFormLeavesTheIdOut) {
    // Encoding works on UTF-8 bytes, so "ü" becomes two escapes, %C3%BC. A space becomes %20, not
    // a plus sign.
    EXPECT_EQ(Engine::PercentEncode("Ads & More/ü"), "Ads%20%26%20More%2F%C3%BC");
    EXPECT_EQ(Engine::PercentEncode("AZaz09-._~"), "AZaz09-._~");
    Engine::RevenueReport report{"com.x", 0.25, "US", "N=1", "exact", "id?"};
    const Engine::RevenueReportUrl url = Engine::BuildRevenueReportUrl("http://h", report);
    EXPECT_EQ(url.url,
              "http://h/rt-revenue-api/?bundle=com.x&revenue=0.25&country=US&network=N%3D1&precision=exact"
              "&idfa=id%3F");
    // The loggable form drops the idfa parameter altogether, key included, and otherwise matches
    // the real URL.
    EXPECT_EQ(url.loggable,
              "http://h/rt-revenue-api/?bundle=com.x&revenue=0.25&country=US&network=N%3D1&precision=exact");
}

}  // namespace
}  // namespace Velmora
