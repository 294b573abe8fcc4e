/*
 * Checks how a held pointer becomes a begin event, drag steps and an end event, with and without a
 * layer mask, and how layer names and masks translate into bits. Listen creates one controller and
 * sorts its events into begins, drags and ends. The scripted pointer queues its events and gives
 * out one a frame, so the number of frames run decides how far a gesture has got when the lists
 * are checked.
 */
#include <vector>

#include "core/GameLayers.h"
#include "input/InputFixture.h"
#include "input/SceneObjectDragController.h"
#include "input/SceneObjectExt.h"

namespace Velmora {
namespace {

using Platform::PointerEventData;
namespace Layers = Core::Layers;

class DragTest : public Testing::InputFixture {
protected:
    // Ground is the accepted layer and Belt the one that blocks a drag. Both masks are set in
    // either mode, but the test without a mask drags with no box in the scene at all.
    SceneObjectDragController& Listen(bool byLayerMask) {
        auto& controller = Make("swipe").AddComponent<SceneObjectDragController>();
        controller._layerMask = Platform::LayerMask::Of(Layers::Ground);
        controller._noDragOnLayer = Platform::LayerMask::Of(Layers::Belt);
        controller._byLayerMask = byLayerMask;
        controller.OnBeginDragEvent.Subscribe(
            this, [this](const PointerEventData& data) { begins.push_back(data); });
        controller.OnDragEvent.Subscribe(this,
                                         [this](const PointerEventData& data) { drags.push_back(data); });
        controller.OnEndDragEvent.Subscribe(this,
                                            [this](const PointerEventData& data) { ends.push_back(data); });
        return controller;
    }

    std::vector<PointerEventData> begins;
    std::vector<PointerEventData> drags;
    std::vector<PointerEventData> ends;
};

TEST_F(DragTest, ByLayerMaskStepsOnlyOverTheMaskAndEndsWithTheLastAcceptedHit) {
    MakeBox("ground", {0, 0, 0}, Layers::Ground, {4, 1, 4});
    MakeBox("belt", {1.5f, 1.0f, -1.5f}, Layers::Belt);  // lies on the ground: no drag over it
    SceneObjectDragController& swipe = Listen(true);

    // All five pointer events are queued before any frame runs. The three frames below take the
    // press, the move over the ground and the move over the belt.
    backend.PointerDown(ScreenOf({0, 0.5f, 0}));
    backend.PointerMove(ScreenOf({-1, 0.5f, 1}));
    backend.PointerMove(ScreenOf({1.5f, 1.5f, -1.5f}));  // over the belt
    backend.PointerMove(ScreenOf({0, 0.5f, 4}));         // off the ground
    backend.PointerUp(ScreenOf({0, 0.5f, 4}));
    Frames(3);
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_NEAR(begins[0].pointerPressRaycast.worldPosition.x, 0.0f, 1e-3f);
    EXPECT_EQ(begins[0].pointerPressRaycast.gameObject.Get(), nullptr);
    ASSERT_EQ(drags.size(), 1u);  // the first move; nothing over the belt
    // The hit went from (0, 0.5, 0) to (-1, 0.5, 1), so the step is -1 in x, and the 1 in z
    // arrives as delta.y.
    EXPECT_NEAR(drags[0].delta.x, -1.0f, 1e-3f);
    EXPECT_NEAR(drags[0].delta.y, 1.0f, 1e-3f);  // movement over the ground: x and z
    // The fourth frame takes the move off the ground, which adds no step.
    Frames(1);
    EXPECT_EQ(drags.size(), 1u);
    EXPECT_TRUE(swipe.IsDraging());  // frames without an accepted hit do not end the drag
    EXPECT_TRUE(ends.empty());

    // The fifth frame takes the release. It lies off the ground too, so the end event carries the
    // hit at (-1, 1) from the only accepted step.
    Frames(2);
    EXPECT_FALSE(swipe.IsDraging());
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(ends[0].pointerPressRaycast.worldPosition.x, -1.0f, 1e-3f);
    EXPECT_NEAR(ends[0].pointerPressRaycast.worldPosition.z, 1.0f, 1e-3f);
}

TEST_F(DragTest, APressAndItsReleaseInOneFrameBeginAndEndADrag) {
    auto& drag = Listen(false);
    backend.TapInOneFrame({100, 100});
    Frames(1);
    EXPECT_EQ(begins.size(), 1u);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_FALSE(drag.IsDraging());
    // A new press after the tap has to begin a second drag, which shows that the tap left no drag
    // open.
    backend.PointerDown({200, 100});
    Frames(1);
    EXPECT_EQ(begins.size(), 2u);
    EXPECT_TRUE(drag.IsDraging());
}

TEST_F(DragTest, APressOffTheMaskBeginsNoDrag) {
    MakeBox("ground", {0, 0, 0}, Layers::Ground, {4, 1, 4});
    MakeBox("belt", {1.5f, 1.0f, -1.5f}, Layers::Belt);
    SceneObjectDragController& swipe = Listen(true);
    // The ground reaches only 2 units from the origin, so z = 4 misses it; the second spot is the
    // top of the belt, at 1.0 + 0.5. Both releases land on the ground, which must not start a drag
    // late.
    for (const glm::vec3& spot : {glm::vec3(0, 0.5f, 4), glm::vec3(1.5f, 1.5f, -1.5f)}) {
        Press(ScreenOf(spot), 0.1, ScreenOf({0, 0.5f, 0}));
        EXPECT_FALSE(swipe.IsDraging());
    }
    EXPECT_TRUE(begins.empty());
    EXPECT_TRUE(drags.empty());
    EXPECT_TRUE(ends.empty());
}

TEST_F(DragTest, WithoutLayerMaskEveryHeldFrameStepsWithThePointerMovement) {
    SceneObjectDragController& swipe = Listen(false);
    backend.PointerDown({100, 100});
    backend.PointerMove({130, 60});
    Frames(2);
    EXPECT_TRUE(swipe.IsDraging());
    backend.PointerUp({150, 50});
    Frames(1);
    ASSERT_EQ(begins.size(), 1u);
    ASSERT_EQ(ends.size(), 1u);
    // The first event of the pointer measures its movement from (0, 0), so the delta equals the
    // press position.
    EXPECT_EQ(begins[0].delta, glm::vec2(100, 100));
    ASSERT_EQ(drags.size(), 1u);  // the press frame begins; it is no drag step
    // (130, 60) less (100, 100).
    EXPECT_EQ(drags[0].delta, glm::vec2(30, -40));
    EXPECT_EQ(ends[0].position, glm::vec2(150, 50));
    // (150, 50) less (130, 60): the end event measures from the last move, not from the press.
    EXPECT_EQ(ends[0].delta, glm::vec2(20, -10));
}

TEST(SceneObjectExtTest, ComparesTheObjectsLayerBitWithTheMask) {
    Platform::NullBackend backend;
    Platform::World world(backend);
    auto& object = world.CreateObject("ui");
    object.SetLayer(5);
    // Layer 5 is bit 1 << 5 = 0b100000; the mask on the next line holds only layer 4.
    EXPECT_TRUE(SceneObjectExt::CompareLayerMask(object, 0b100000));
    EXPECT_FALSE(SceneObjectExt::CompareLayerMask(object, 0b10000));
    EXPECT_EQ(Core::GameLayers::NameToLayer("Belt"), 8);
    EXPECT_EQ(Core::GameLayers::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(Core::GameLayers::LayerToName(9), "Ground");
    // Belt is layer 8 and Ground layer 9, so the mask is bits 8 and 9, or 768.
    EXPECT_EQ(Core::GameLayers::GetMask({"Belt", "Ground"}), 0b11u << 8);
    // One unknown name fails the whole mask, while NameToLayer answers -1 for it.
    EXPECT_THROW(Core::GameLayers::GetMask({"Belt", "Grnd"}), std::invalid_argument);
}

}  // namespace
}  // namespace Velmora
