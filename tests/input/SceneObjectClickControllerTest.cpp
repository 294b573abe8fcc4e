/*
 * Checks when a press and its release count as a click: the press has to be short, must not start
 * on the interface and, with a layer mask, has to hit an accepted object at both ends. Listen
 * attaches a controller to an object and sends its click events to the shared list clicks. The
 * tests aim the scripted pointer at boxes through ScreenOf, run frames and then look at the count
 * and contents of that list.
 */
#include <vector>

#include "core/GameLayers.h"
#include "input/InputFixture.h"
#include "input/SceneObjectClickController.h"
#include "input/SceneObjectDragController.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Velmora {
namespace {

using Platform::PointerEventData;
namespace Layers = Core::Layers;

class ClickTest : public Testing::InputFixture {
protected:
    // Each controller subscribes under its own address and they all append to the one list, so
    // with several listeners clicks.size() is their sum. The mask is filled in either way, but
    // byLayerMask decides whether it is used.
    SceneObjectClickController& Listen(Platform::SceneObject& object, bool byLayerMask,
                                       bool byThisObject = false) {
        auto& controller = object.AddComponent<SceneObjectClickController>();
        controller._layerMask = Platform::LayerMask::Of(Layers::Office);
        controller._byLayerMask = byLayerMask;
        controller._byThisObject = byThisObject;
        controller.OnPointerClickEvent.Subscribe(
            &controller, [this](const PointerEventData& data) { clicks.push_back(data); });
        return controller;
    }

    std::vector<PointerEventData> clicks;
};

TEST_F(ClickTest, OnlyAShortPressClicks) {
    struct Case {
        double seconds;
        std::size_t clicks;
    };
    auto& office = MakeBox("office", {0, 0, 0}, Layers::Office);
    Listen(office, true);
    const glm::vec2 point = ScreenOf({0, 0.5f, 0});
    // The limit lies between 0.19 s (11 frames after rounding) and 0.25 s (15 frames). Even 0.0 s
    // keeps the press and the release in separate frames, because Press runs one frame after the
    // press.
    for (const Case& c : {Case{0.15, 1}, Case{0.25, 0}, Case{0.0, 1}, Case{0.19, 1}}) {
        clicks.clear();
        Press(point, c.seconds, point);
        EXPECT_EQ(clicks.size(), c.clicks) << c.seconds << " s";
    }
}

TEST_F(ClickTest, APressAndItsReleaseInOneFrameClickAndLeaveTheNextClickIntact) {
    auto& office = MakeBox("office", {0, 0, 0}, Layers::Office);
    Listen(office, true);
    const glm::vec2 point = ScreenOf({0, 0.5f, 0});
    backend.TapInOneFrame(point);
    Frames(1);
    EXPECT_EQ(clicks.size(), 1u);
    // The pause is longer than any press that clicks, so timing left over from the tap would spoil
    // the short press that follows.
    Seconds(1.0);
    Press(point, 0.1, point);
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(ClickTest, AClickByLayerMaskCarriesTheHitAndNeedsItAgainAtRelease) {
    auto& office = MakeBox("office", {0, 0, 0}, Layers::Office);
    MakeBox("belt", {2, 0, 0}, Layers::Belt);
    Listen(office, true);
    Press(ScreenOf({0, 0.5f, 0}), 0.1, ScreenOf({0, 0.5f, 0}));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].pointerPressRaycast.gameObject.Get(), &office);
    // The box is 1 high and centred on the origin, so a ray from above meets it at y = 0.5.
    EXPECT_NEAR(clicks[0].pointerPressRaycast.worldPosition.y, 0.5f, 1e-4f);
    EXPECT_EQ(clicks[0].position, glm::vec2(0.0f));  // an event from a hit has no screen position

    Press(ScreenOf({0, 0.5f, 0}), 0.1, ScreenOf({-2, 0, 0}));    // released off every object
    Press(ScreenOf({0, 0.5f, 0}), 0.1, ScreenOf({2, 0.5f, 0}));  // released on another layer
    Press(ScreenOf({2, 0.5f, 0}), 0.1, ScreenOf({0, 0.5f, 0}));  // pressed on another layer
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ClickTest, ByThisObjectOnlyTheNearestObjectClicks) {
    auto& top = MakeBox("top", {0, 2, 0}, Layers::Office);
    auto& below = MakeBox("below", {0, 0, 0}, Layers::Office);
    Listen(top, true, true);
    Listen(below, true, true);
    // Both boxes lie on the same layer under the camera, so this ray passes through both and meets
    // top first, at y = 2.5.
    Press(ScreenOf({0, 0, 0}), 0.05, ScreenOf({0, 0, 0}));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].pointerPressRaycast.gameObject.Get(), &top);
}

TEST_F(ClickTest, WithoutLayerMaskAnyShortPressClicksWithThePointerMovement) {
    Listen(Make("anywhere"), false);
    Press({100, 200}, 0.05, {110, 230});
    Press({300, 300}, 0.05, {300, 300});
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].position, glm::vec2(110, 230));
    // With no earlier event the movement counts from (0, 0), so it equals the release position.
    EXPECT_EQ(clicks[0].delta, glm::vec2(110, 230));
    // From the last release at (110, 230) to (300, 300) is (190, 70). The press at the same point
    // does not reset the movement to zero.
    EXPECT_EQ(clicks[1].delta, glm::vec2(190, 70));  // since the previous event, not the press
}

TEST_F(ClickTest, APressOverTheInterfaceNeitherClicksNorDrags) {
    auto& office = MakeBox("office", {0, 0, 2}, Layers::Office);
    Listen(office, true);
    // This listener would click on any short press, so it shows that the interface blocks the mode
    // without a mask as well.
    Listen(Make("anywhere"), false);
    auto& drag = Make("drag").AddComponent<SceneObjectDragController>();
    int dragSteps = 0;
    // Begin and step events share one counter, so a single zero below covers both.
    drag.OnBeginDragEvent.Subscribe(this, [&](const PointerEventData&) { ++dragSteps; });
    drag.OnDragEvent.Subscribe(this, [&](const PointerEventData&) { ++dragSteps; });

    auto& canvas = Make("hud").AddComponent<Platform::Canvas>();
    auto& button = Make("button", &canvas.Owner()).AddComponent<Platform::RectTransform>();
    button.Anchor({0.5f, 0.5f}, {200, 200});
    button.Owner().AddComponent<Platform::Image>();
    const glm::vec2 onButton(540, 960);
    backend.PointerDown(onButton);
    // The pointer leaves the button and is released over the office: where the press began
    // decides, not where it ends.
    backend.PointerMove(ScreenOf({0, 0.5f, 2}));
    backend.PointerUp(ScreenOf({0, 0.5f, 2}));
    // The script hands out one pointer event a frame, so three frames cover the press, the move
    // and the release.
    Frames(3);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(dragSteps, 0);
    EXPECT_FALSE(drag.IsDraging());
}

}  // namespace
}  // namespace Velmora
