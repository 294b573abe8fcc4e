/*
 * Runs the world's HttpClient against small local servers and checks when answers arrive, how many
 * requests run at once and what counts as a failure. Get only starts or queues a request, and its
 * callback comes during a later world step, so the tests step frames until a condition holds and
 * then read the counters. Holding the server keeps requests open long enough to observe them in
 * flight.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/HttpClient.h"
#include "support/LoopbackServer.h"
#include "support/TestWorld.h"

namespace Velmora {
namespace {

class HttpClientTest : public Testing::TestWorld {
protected:
    // Steps frames until `done` or a generous frame budget runs out; returns the frames stepped.
    template <class Condition>
    int FramesUntil(Condition done, int budget = 20000) {
        int frames = 0;
        // A condition that already holds costs no frame. Running out of budget raises no error, so
        // callers must check the outcome themselves.
        while (!done() && frames < budget) {
            world->Step();
            ++frames;
        }
        return frames;
    }

    Platform::HttpClient& Client() { return Platform::HttpClient::Of(*world); }
};

TEST_F(HttpClientTest, AnAnswerReachesTheCallbackOnALaterFrame) {
    Testing::LoopbackServer server;
    std::vector<std::string> bodies;

    Client().Get(
        server.BaseUrl() + "/ping", [&](const std::string& body) { bodies.push_back(body); }, "ping");
    EXPECT_TRUE(bodies.empty()) << "a request never completes inside the call";
    FramesUntil([&] { return !bodies.empty(); });

    EXPECT_EQ(bodies, std::vector<std::string>{"ok"});
    EXPECT_EQ(Client().Succeeded(), 1);
}

TEST_F(HttpClientTest, FramesKeepAdvancingWhileTheServerHoldsTheRequest) {
    Testing::LoopbackServer server;
    server.Hold();
    bool answered = false;
    Client().Get(
        server.BaseUrl() + "/slow", [&](const std::string&) { answered = true; }, "slow");

    // Makes sure the request has reached the server, so the 300 frames below really pass during
    // the hold.
    FramesUntil([&] { return server.Arrived() == 1; });
    int framesWhileHeld = 0;
    while (framesWhileHeld < 300) {
        world->Step();
        ++framesWhileHeld;
    }
    EXPECT_FALSE(answered);
    EXPECT_EQ(Client().InFlight(), 1);

    server.Release();
    FramesUntil([&] { return answered; });
    EXPECT_TRUE(answered);
    EXPECT_EQ(Client().InFlight(), 0);
}

TEST_F(HttpClientTest, RequestsBeyondTheLimitWaitAndBeyondTheQueueAreDropped) {
    Testing::LoopbackServer server;
    server.Hold();
    Client().options.maxInFlight = 2;
    Client().options.maxQueued = 3;
    int answers = 0;
    for (int i = 0; i < 6; ++i) {
        Client().Get(
            server.BaseUrl() + "/n" + std::to_string(i), [&](const std::string&) { ++answers; }, "n");
    }
    // Of the six requests two start, three queue and one is dropped, which counts as failed at
    // once. That leaves five to be answered after the release.
    EXPECT_EQ(Client().InFlight(), 2);
    EXPECT_EQ(Client().Queued(), 3u);
    EXPECT_EQ(Client().Failed(), 1);

    server.Release();
    FramesUntil([&] { return answers == 5; });
    EXPECT_EQ(answers, 5);
    EXPECT_EQ(server.Requests().size(), 5u);
}

TEST_F(HttpClientTest, RefusedAndGarbageAnswersAreDroppedWithoutTheCallback) {
    Testing::GarbageServer garbage;
    int answers = 0;
    Client().Get(
        "http://127.0.0.1:" + std::to_string(Testing::RefusingPort()) + "/x",
        [&](const std::string&) { ++answers; }, "refused");
    Client().Get(
        garbage.BaseUrl() + "/x", [&](const std::string&) { ++answers; }, "garbage");
    Client().Get(
        "not a url at all", [&](const std::string&) { ++answers; }, "malformed");

    // Failures give no callback to wait for, so the counter is watched instead.
    FramesUntil([&] { return Client().Failed() == 3; });

    EXPECT_EQ(Client().Failed(), 3);
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(Client().InFlight(), 0);
}

TEST_F(HttpClientTest, AnErrorStatusIsAFailure) {
    Testing::LoopbackServer server;
    int answers = 0;
    Client().Get(
        server.BaseUrl() + "/status/503", [&](const std::string&) { ++answers; }, "busy");
    FramesUntil([&] { return Client().Failed() == 1; });
    EXPECT_EQ(Client().Failed(), 1);
    EXPECT_EQ(answers, 0);
}

TEST_F(HttpClientTest, TheWorldsEndWaitsBrieflyForARequestInFlight) {
    Testing::LoopbackServer server;
    Client().Get(server.BaseUrl() + "/last", nullptr, "last");
    // No frame is stepped after Get, so delivering the request is left to the destruction of the
    // world.
    world.reset();
    EXPECT_EQ(server.Requests().size(), 1u) << "the request in flight was delivered before the end";
}

}  // namespace
}  // namespace Velmora
