#include <cstring>

#include <glm/glm.hpp>

#include "platform/Collider.h"
#include "platform/Physics.h"
#include "platform/SameBits.h"
#include "support/TestWorld.h"

namespace Velmora::Platform {
namespace {

constexpr int kWatched = 9;
constexpr int kIgnored = 10;

class EntryCounter : public Component {
public:
    int entries = 0;
    void OnTriggerEnter(Collider& other) override {
        (void)other;
        ++entries;
    }
};

// One fixed step, and so one physics step, per frame.
class PhysicsStepTest : public Testing::TestWorld {
protected:
    PhysicsStepTest() { backend.SetFrameSeconds(GameTime::kFixedDeltaTime); }

    struct Trigger {
        SceneObject* anchor = nullptr;
        BoxCollider* box = nullptr;
        EntryCounter* counter = nullptr;
    };

    // A trigger watching kWatched, on a child of an anchor object.
    Trigger MakeTrigger(const glm::vec3& anchorPosition) {
        Trigger trigger;
        trigger.anchor = &Make("Anchor");
        trigger.anchor->SetLocalPosition(anchorPosition);
        SceneObject& volume = Make("Volume", trigger.anchor);
        trigger.box = &volume.AddComponent<BoxCollider>();
        trigger.box->isTrigger = true;
        trigger.box->detectLayers = 1u << kWatched;
        trigger.counter = &volume.AddComponent<EntryCounter>();
        return trigger;
    }

    // A moving body with its collider on a child, as a parcel or a truck carries it.
    SceneObject& MakeBody(const glm::vec3& position, int layer = kWatched) {
        SceneObject& body = Make("Body");
        body.SetLocalPosition(position);
        body.AddComponent<KinematicBody>();
        SceneObject& shape = Make("Shape", &body);
        shape.SetLayer(layer);
        shape.AddComponent<BoxCollider>();
        return body;
    }
};

// Trigger and mover bounds are kept until their objects move or their shapes change; each way a
// box can come to overlap the other must still be seen.
TEST_F(PhysicsStepTest, EveryWayOfComingToOverlapIsReportedOnce) {
    enum class Change {
        BodyMovedByPhysics,
        TriggerMovedByItsParent,
        TriggerGrown,
        TriggerCentreMoved,
        LayerWatched
    };
    for (const Change change : {Change::BodyMovedByPhysics, Change::TriggerMovedByItsParent,
                                Change::TriggerGrown, Change::TriggerCentreMoved, Change::LayerWatched}) {
        SCOPED_TRACE(static_cast<int>(change));
        Trigger trigger = MakeTrigger(glm::vec3(0.0f));
        const bool watchedLater = change == Change::LayerWatched;
        SceneObject& body = MakeBody(watchedLater ? glm::vec3(0.0f) : glm::vec3(5.0f, 0.0f, 0.0f),
                                     watchedLater ? kIgnored : kWatched);
        Frames(3);
        ASSERT_EQ(trigger.counter->entries, 0);

        switch (change) {
            case Change::BodyMovedByPhysics:
                body.GetComponent<KinematicBody>()->MovePosition(glm::vec3(0.5f, 0.0f, 0.0f));
                break;
            case Change::TriggerMovedByItsParent:
                trigger.anchor->SetLocalPosition(glm::vec3(4.5f, 0.0f, 0.0f));
                break;
            case Change::TriggerGrown:
                trigger.box->size = glm::vec3(10.0f, 1.0f, 1.0f);
                break;
            case Change::TriggerCentreMoved:
                trigger.box->center = glm::vec3(4.8f, 0.0f, 0.0f);
                break;
            case Change::LayerWatched:
                body.Children().front()->SetLayer(kWatched);
                break;
        }
        Frames(3);
        EXPECT_EQ(trigger.counter->entries, 1);
        world->DestroyImmediate(*trigger.anchor);
        world->DestroyImmediate(body);
    }
}

// A mover and triggers that stay put are not tested again step after step: what they touched
// must still count as touched, and every way of parting and meeting again is a new entry.
TEST_F(PhysicsStepTest, ARestingBodyIsReportedOnceAndAgainOnlyAfterParting) {
    Trigger trigger = MakeTrigger(glm::vec3(0.0f));
    SceneObject& body = MakeBody(glm::vec3(0.2f, 0.0f, 0.0f));
    auto& kinematic = *body.GetComponent<KinematicBody>();
    Frames(10);
    EXPECT_EQ(trigger.counter->entries, 1);

    kinematic.MovePosition(glm::vec3(5.0f, 0.0f, 0.0f));
    Frames(3);
    kinematic.MovePosition(glm::vec3(0.2f, 0.0f, 0.0f));
    Frames(3);
    EXPECT_EQ(trigger.counter->entries, 2);

    trigger.box->SetEnabled(false);
    Frames(3);
    trigger.box->SetEnabled(true);
    Frames(3);
    EXPECT_EQ(trigger.counter->entries, 3);

    trigger.box->detectLayers = 0;
    Frames(3);
    trigger.box->detectLayers = 1u << kWatched;
    Frames(3);
    EXPECT_EQ(trigger.counter->entries, 4);

    Trigger second = MakeTrigger(glm::vec3(0.0f, 0.0f, 0.3f));
    Frames(3);
    EXPECT_EQ(second.counter->entries, 1);
    EXPECT_EQ(trigger.counter->entries, 4);
}

TEST_F(PhysicsStepTest, AMoverLeavingAWatchedLayerIsNoLongerReported) {
    Trigger trigger = MakeTrigger(glm::vec3(0.0f));
    SceneObject& body = MakeBody(glm::vec3(5.0f, 0.0f, 0.0f));
    body.Children().front()->SetLayer(kIgnored);
    Frames(2);
    body.GetComponent<KinematicBody>()->MovePosition(glm::vec3(0.0f));
    Frames(2);
    EXPECT_EQ(trigger.counter->entries, 0);
}

// A mover that places its bodies at once must leave them exactly where the physics step would.
TEST_F(PhysicsStepTest, MoveNowPutsABodyWhereThePhysicsStepPutsARequestedMove) {
    SceneObject& frame = Make("Frame");
    frame.SetLocalPosition(glm::vec3(3.1f, 0.7f, -12.9f));
    frame.SetLocalEulerAngles(glm::vec3(0.0f, 37.0f, 0.0f));
    frame.SetLocalScale(glm::vec3(1.3f));
    SceneObject& requested = Make("Requested", &frame);
    SceneObject& placed = Make("Placed", &frame);
    auto& requestedBody = requested.AddComponent<KinematicBody>();
    auto& placedBody = placed.AddComponent<KinematicBody>();
    Frames(1);
    for (int i = 0; i < 50; ++i) {
        const glm::vec3 target = frame.TransformPoint(glm::vec3(0.37f * i, 0.1f, 1.0f / (i + 3)));
        requestedBody.MovePosition(target);
        placedBody.MovePosition(glm::vec3(100.0f));  // dropped: the later MoveNow replaces it
        placedBody.MoveNow(target);
        Frames(1);
        ASSERT_TRUE(SameBits(placed.LocalPosition(), requested.LocalPosition())) << i;
    }
}

TEST_F(PhysicsStepTest, ABodyOutOfThePhysicsStepKeepsAMoveNowUntilItIsBack) {
    SceneObject& body = Make("Body");
    auto& kinematic = body.AddComponent<KinematicBody>();
    Frames(1);
    kinematic.SetEnabled(false);
    kinematic.MoveNow(glm::vec3(2.0f, 0.0f, 0.0f));
    Frames(1);
    EXPECT_EQ(body.Position(), glm::vec3(0.0f));
    kinematic.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(body.Position(), glm::vec3(2.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace Velmora::Platform
