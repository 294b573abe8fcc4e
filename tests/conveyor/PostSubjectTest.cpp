/*
 * Exercises a parcel by itself and under a tap: which material its price type gives it, how queued
 * moves add up, how often its destruction is announced, and how a tap on a golden parcel ends in
 * its removal. Parcels and loops come from ConveyorWorld, and time passes only when a test calls
 * Frames, so each assertion holds for a stated number of steps. The tap tests enter at the
 * backend's input and aim through a real camera projection, so the click detector and the clicker
 * both take part.
 */
#include <gtest/gtest.h>

#include "conveyor/ConveyorWorld.h"
#include "conveyor/GoldenPackageClicker.h"
#include "core/GameLayers.h"
#include "input/SceneObjectClickController.h"
#include "platform/Camera.h"

namespace Velmora::Testing {
namespace {

using Engine::PostSubject;
using Engine::PostSubjectPriceType;

class PostSubjectTest : public ConveyorWorld {};

TEST_F(PostSubjectTest, PriceTypeShowsThroughTheMaterialAndGoldShines) {
    PostSubject& parcel = MakeParcel(1);
    // A template authored as gold looks gold only once the price type is set.
    parcel._priceType = PostSubjectPriceType::Gold;
    // Writing the field goes past SetPriceType, so the material still has no emission here.
    EXPECT_EQ(parcel._meshRenderer->material.emission, (Platform::Color{0, 0, 0, 0}));
    parcel.SetPriceType(PostSubjectPriceType::Gold);
    EXPECT_EQ(parcel._meshRenderer->material.color, parcel._goldMaterial.color);
    EXPECT_GT(parcel._meshRenderer->material.emission.r, 0.0f);
    parcel.SetPriceType(PostSubjectPriceType::Default);
    EXPECT_EQ(parcel._meshRenderer->material.color, parcel._defaultMaterial.color);
    EXPECT_EQ(parcel.PriceType(), PostSubjectPriceType::Default);
    // An unknown value changes no material but is kept.
    parcel.SetPriceType(static_cast<PostSubjectPriceType>(7));
    EXPECT_EQ(parcel._meshRenderer->material.color, parcel._defaultMaterial.color);
    EXPECT_EQ(static_cast<int>(parcel.PriceType()), 7);
}

TEST_F(PostSubjectTest, OppositeDirectionsCancelAndStayQueued) {
    PostSubject& parcel = MakeParcel(1);
    parcel.Owner().SetPosition({0, 2, 0});
    parcel.MoveToDirection({1, 0, 0}, 5.0f);
    // The two directions sum to zero, so there is nothing to move along, whatever the speed.
    parcel.MoveToDirection({-1, 0, 0}, 5.0f);
    Frames(3);
    EXPECT_EQ(parcel.Owner().Position(), glm::vec3(0, 2, 0));
    // The queued pair still counts: the three average to (1, 1, 0) / 3, at the speed given last;
    // only the ground-plane part moves the parcel.
    parcel.MoveToDirection({1, 1, 0}, 10.0f);
    Frames(1);
    const glm::vec3 moved = parcel.Owner().Position();
    // The average is scaled to unit length with its y part included, and y is dropped afterwards:
    // x is 10 * 0.02 / 1.4142, about 0.1414. Dropping y first would give 0.2.
    EXPECT_NEAR(moved.x, 10.0f * 0.02f / std::sqrt(2.0f), 1e-4f);
    EXPECT_EQ(moved.y, 2.0f);
    // With no new call the parcel stays put, so the earlier move used up the queue.
    Frames(2);
    EXPECT_EQ(parcel.Owner().Position(), moved);
}

TEST_F(PostSubjectTest, DestructionIsAnnouncedOnce) {
    PostSubject& parcel = MakeParcel(1);
    int announced = 0;
    parcel.OnDestroyEvent.Subscribe(this, [&](PostSubject& gone) {
        EXPECT_EQ(&gone, &parcel);
        ++announced;
    });
    world->Destroy(parcel.Owner());
    // The second call comes before a frame has run, while the parcel can still be reached.
    world->Destroy(parcel.Owner());
    Frames(2);
    EXPECT_EQ(announced, 1);
}

// A camera looking straight down on the loop and a click detector on the parcels' layer.
class GoldenPackageClickerTest : public ConveyorWorld {
protected:
    GoldenPackageClickerTest() {
        Platform::SceneObject& eye = Make("Camera");
        eye.SetPosition({0, 20, 0});
        // The view direction is parallel to the y axis, so z serves as the up direction.
        eye.LookAt({0, 0, 0}, {0, 0, 1});
        camera = &eye.AddComponent<Platform::Camera>();
        world->BeginConstruction();
        Platform::SceneObject& input = Make("Golden tap");
        auto& detector = input.AddComponent<SceneObjectClickController>();
        detector._byLayerMask = true;
        detector._layerMask = Platform::LayerMask::Of(Core::Layers::Parcel);
        clicker = &input.AddComponent<Engine::GoldenPackageClicker>();
        clicker->_sceneObjectClickController = detector;
        world->EndConstruction();
        clicker->OnClick.Subscribe(this, [this](PostSubject& tapped) { taps.push_back(&tapped); });
    }

    void TapOn(const PostSubject& parcel) {
        const glm::vec3 screen = camera->WorldToScreenPoint(parcel.Owner().Position(), backend.ScreenSize());
        backend.Tap({screen.x, screen.y});
        Frames(3);
    }

    Platform::Camera* camera = nullptr;
    Engine::GoldenPackageClicker* clicker = nullptr;
    std::vector<PostSubject*> taps;
};

TEST_F(GoldenPackageClickerTest, TapOnAGoldenParcelOnTheLoopRemovesItAndTheLoopCarriesOn) {
    auto& cycle = MakeCycle(Polygon(5, 5.0f), 0.0f);
    PostSubject& plain = MakeParcel(1);
    PostSubject& golden = MakeParcel(2, PostSubjectPriceType::Gold);
    const Platform::Ref<PostSubject> goldenHandle(golden);
    for (auto [parcel, tf] : {std::pair{&plain, 0.1f}, std::pair{&golden, 0.5f}}) {
        const auto item = ItemFor(*parcel);
        cycle.AddItem(item, false);
        // The loop stands still at speed 0, so position and TF are set by hand and must agree. The
        // two values keep the parcels apart, so a tap meets one of them.
        item->TF = tf;
        parcel->Owner().SetLocalPosition(cycle._spline.Interpolate(tf));
    }
    int ownClicks = 0;
    golden.OnClick.Subscribe(this, [&] { ++ownClicks; });

    TapOn(plain);
    EXPECT_TRUE(taps.empty());
    TapOn(golden);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(ownClicks, 1);
    // The handle turns false once the parcel is destroyed; the plain reference must not be used
    // from here on.
    EXPECT_FALSE(goldenHandle);

    cycle.SetSpeed(5.0f);
    const glm::vec3 before = plain.Owner().Position();
    Frames(5);
    EXPECT_EQ(cycle.ItemCount(), 1u);
    EXPECT_NE(plain.Owner().Position(), before);
}

}  // namespace
}  // namespace Velmora::Testing
