/*
 * Drives four UI behaviours inside a simulated world and checks what they do to scene objects over
 * time. The shared fixture builds a canvas, and each test hangs its elements below it, wires the
 * component's fields by hand, then advances frames, clicks or taps. Results are read from
 * positions, scales, flags, active states and child counts, so a field has to be set before the
 * frame or input that relies on it.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Template.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "support/TestWorld.h"
#include "ui/PinPongUpDownUI.h"
#include "ui/PulsingUI.h"
#include "ui/ToggleSpriteSwap.h"
#include "ui/TouchControllerView.h"

namespace Velmora::Testing {
namespace {

class UiEffectsTest : public TestWorld {
protected:
    // Runs before each test body, so Element can dereference canvas without a null check.
    UiEffectsTest() { canvas = &Make("Canvas").AddComponent<Platform::Canvas>(); }

    Platform::RectTransform& Element(const char* name, const glm::vec2& size = {100, 100}) {
        auto& rect = Make(name, &canvas->Owner()).AddComponent<Platform::RectTransform>();
        // Anchoring at the middle makes a later anchoredPosition an offset from the canvas centre.
        rect.Anchor({0.5f, 0.5f}, size);
        return rect;
    }

    Platform::Canvas* canvas = nullptr;
};

TEST_F(UiEffectsTest, PinPongTurnsExactlyAtItsBounds) {
    auto& rect = Element("Arrow");
    rect.anchoredPosition = {0, 50};
    auto& bob = rect.Owner().AddComponent<Engine::PinPongUpDownUI>();
    bob._rt = rect;
    // The limits are offsets from the starting height: 50 - 10 = 40 and 50 + 10 = 60, the two
    // values expected at the end.
    bob._min = -10.0f;
    bob._max = 10.0f;
    bob._speed = 20.0f;
    bob._direction = true;
    float lowest = 50.0f;
    float highest = 50.0f;
    int turns = 0;
    bool down = true;
    for (int frame = 0; frame < 240; ++frame) {
        Frames(1);
        lowest = std::min(lowest, rect.anchoredPosition.y);
        highest = std::max(highest, rect.anchoredPosition.y);
        // A turn is a frame whose direction differs from the one before, so two flips within a
        // single frame would go uncounted.
        turns += bob._direction != down ? 1 : 0;
        down = bob._direction;
    }
    EXPECT_FLOAT_EQ(lowest, 40.0f);
    EXPECT_FLOAT_EQ(highest, 60.0f);
    EXPECT_GE(turns, 3);  // four seconds at 20 units per second over a span of 20
}

TEST_F(UiEffectsTest, PulsingFasterThanItsRangeTurnsEveryFrameAndStaysNearItsScale) {
    auto& rect = Element("Button");
    auto& pulse = rect.Owner().AddComponent<Engine::PulsingUI>();
    pulse._rt = rect;
    pulse._min = 0.9f;
    pulse._max = 1.1f;
    pulse._speed = 1.0f;
    // Read before the first frame, so the loop works whichever way the component starts.
    bool shrinking = pulse._direction;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        EXPECT_NE(pulse._direction, shrinking) << "frame " << frame;
        shrinking = pulse._direction;
        // The tolerance is much tighter than the 0.9 to 1.1 range, so a scale that travelled to
        // either limit would fail.
        EXPECT_NEAR(rect.Owner().LocalScale().x, 1.0f, 0.02f);
    }
}

TEST_F(UiEffectsTest, AToggleSwapsItsTwoImages) {
    world->BeginConstruction();
    auto& rect = Element("Switch");
    rect.Owner().AddComponent<Platform::Image>();
    rect.Owner().AddComponent<Platform::Button>();
    auto& toggle = rect.Owner().AddComponent<Platform::Toggle>();
    auto& on = Make("On", &rect.Owner()).AddComponent<Platform::Image>();
    auto& off = Make("Off", &rect.Owner()).AddComponent<Platform::Image>();
    auto& swap = rect.Owner().AddComponent<Engine::ToggleSpriteSwap>();
    swap._targetToggle = toggle;
    swap._onSprite = on;
    swap._offSprite = off;
    world->EndConstruction();
    // Checked straight after construction ends, with no frame in between.
    EXPECT_FALSE(toggle.transition);
    // The first click must give true, so the toggle has to start off; the third shows that the
    // swap still works after a full cycle.
    for (const bool value : {true, false, true}) {
        rect.GetComponent<Platform::Button>()->Click();
        EXPECT_EQ(toggle.IsOn(), value);
        EXPECT_EQ(on.Owner().ActiveSelf(), value);
        EXPECT_EQ(off.Owner().ActiveSelf(), !value);
    }
}

TEST_F(UiEffectsTest, APressOnTheSceneLeavesAMarkerForItsDurationAndAPressOnAButtonNone) {
    auto& layer = Element("Touches");
    layer.Stretch();
    auto& button = Element("Button", {200, 200});
    button.anchoredPosition = {0, 400};
    button.Owner().AddComponent<Platform::Image>();
    button.Owner().AddComponent<Platform::Button>();
    auto marker = std::make_shared<Platform::Template>("Touch Marker", [](Platform::SceneObject& root) {
        root.AddComponent<Platform::RectTransform>().Anchor({0.5f, 0.5f}, {40, 40});
        root.AddComponent<Platform::Image>().raycastTarget = false;
        root.AddComponent<Platform::Animator>().states = {{.name = "Touch", .alpha = 0.0f, .seconds = 1}};
    });
    auto& touch = layer.Owner().AddComponent<Engine::TouchControllerView>();
    touch._template = marker;
    touch._parent = &layer.Owner();
    touch._durationTouch = 0.5f;
    Frames(1);
    // The button hangs from the canvas and not from this layer, so the layer's children are
    // markers alone.
    const auto markers = [&] { return layer.Owner().Children().size(); };

    const Platform::ScreenRect onButton = button.GetScreenRect();
    backend.Tap({onButton.x + onButton.width / 2, onButton.y + onButton.height / 2});
    Frames(2);
    EXPECT_EQ(markers(), 0u);

    const glm::ivec2 screen = backend.DeviceSettings().screenSize;
    backend.Tap({screen.x * 0.25f, screen.y * 0.75f});
    Frames(2);
    // An assertion that ends the test on failure, because Children()[0] below needs an element to
    // exist.
    ASSERT_EQ(markers(), 1u);
    const Platform::ScreenRect shown =
        layer.Owner().Children()[0]->GetComponent<Platform::RectTransform>()->GetScreenRect();
    EXPECT_NEAR(shown.x + shown.width / 2, screen.x * 0.25f, 1.0f);
    EXPECT_NEAR(shown.y + shown.height / 2, screen.y * 0.75f, 1.0f);
    // 0.6 seconds is past the 0.5 second touch duration but short of the 1 second animation, so
    // removal has to follow _durationTouch.
    Seconds(0.6);
    EXPECT_EQ(markers(), 0u);
}

}  // namespace
}  // namespace Velmora::Testing
