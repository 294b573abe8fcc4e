/*
 * Checks how two layout components adapt an element to the insets of the screen. Each case sets
 * the insets first, then creates a fresh element, adds the component with its settings and runs
 * one frame, after which the RectTransform holds the result. The element's own offsets serve as
 * the reference for what has to stay.
 */
#include <gtest/gtest.h>

#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"
#include "ui/SetCanvasBounds.h"
#include "ui/SetHeightElementBySafeAreaOrNot.h"

namespace Velmora::Engine {
namespace {

class SafeAreaLayoutTest : public Testing::TestWorld {
protected:
    // With pivot 0.5 the vertical offsets from the anchors are 10 + 60 * 0.5 = 40 at the bottom
    // and 10 - 60 * 0.5 = -20 at the top. The first test expects these two numbers wherever an
    // edge keeps its offset.
    Platform::RectTransform& Element() {
        auto& rect = Make("element").AddComponent<Platform::RectTransform>();
        rect.pivot = {0.5f, 0.5f};
        rect.sizeDelta = {-40.0f, -60.0f};
        rect.anchoredPosition = {0.0f, 10.0f};
        return rect;
    }
};

TEST_F(SafeAreaLayoutTest, CanvasBoundsFollowTheSafeRectangleAndCanReachAnEdge) {
    // Round sizes make the fractions easy to follow: a top inset of 100 gives 1 - 100 / 2000 =
    // 0.95, a bottom inset of 60 gives 60 / 2000 = 0.03.
    backend.DeviceSettings().screenSize = {1000, 2000};
    struct Case {
        // Given as left, top, right, bottom.
        Platform::SafeArea insets;
        bool top, bottom;
        glm::vec2 min, max;
    } cases[] = {
        {{0, 0, 0, 0}, true, true, {0.0f, 0.0f}, {1.0f, 1.0f}},
        // Equal side insets keep the middle: i / W and 1 − i / W.
        {{50, 0, 50, 0}, true, true, {0.05f, 0.0f}, {0.95f, 1.0f}},
        {{0, 100, 0, 60}, true, true, {0.0f, 0.03f}, {1.0f, 0.95f}},
        {{0, 100, 0, 60}, false, true, {0.0f, 0.03f}, {1.0f, 1.0f}},
        {{0, 100, 0, 60}, true, false, {0.0f, 0.0f}, {1.0f, 0.95f}},
        {{30, 0, 10, 0}, true, true, {0.03f, 0.0f}, {0.99f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.insets.left << "," << c.insets.top << "," << c.insets.right << ","
                                        << c.insets.bottom << " top " << c.top << " bottom " << c.bottom);
        backend.DeviceSettings().safeArea = c.insets;
        // A new element for each case, so anchors and offsets changed by the last one do not carry
        // over.
        Platform::RectTransform& rect = Element();
        auto& bounds = rect.Owner().AddComponent<SetCanvasBounds>();
        bounds.top = c.top;
        bounds.bottom = c.bottom;
        Frames(1);
        EXPECT_NEAR(rect.anchorMin.x, c.min.x, 1e-6f);
        EXPECT_NEAR(rect.anchorMin.y, c.min.y, 1e-6f);
        EXPECT_NEAR(rect.anchorMax.x, c.max.x, 1e-6f);
        EXPECT_NEAR(rect.anchorMax.y, c.max.y, 1e-6f);
        // An edge that reaches the screen's has no offset there; the other keeps its own.
        const float offsetMin = rect.anchoredPosition.y - rect.sizeDelta.y * rect.pivot.y;
        const float offsetMax = rect.anchoredPosition.y + rect.sizeDelta.y * (1.0f - rect.pivot.y);
        // The flag true means the edge keeps to the safe area and its offset of -20; false takes
        // it to the screen's edge, with anchor 1 and offset 0.
        EXPECT_FLOAT_EQ(offsetMax, c.top ? -20.0f : 0.0f);
        EXPECT_FLOAT_EQ(offsetMin, c.bottom ? 40.0f : 0.0f);
    }
}

TEST_F(SafeAreaLayoutTest, HeightAndTopOffsetChangeOnlyOnAScreenWithASafeArea) {
    // The same settings are used with and without an inset, so any difference comes from the
    // screen alone.
    for (const bool notched : {false, true}) {
        SCOPED_TRACE(notched);
        backend.DeviceSettings().safeArea = notched ? Platform::SafeArea{0, 88, 0, 0} : Platform::SafeArea{};
        Platform::RectTransform& rect = Element();
        auto& height = rect.Owner().AddComponent<SetHeightElementBySafeAreaOrNot>();
        height._isOffsetTop = true;
        height._offsetTop = 88;
        height._isHeight = true;
        height._height = 300;
        Frames(1);
        // Without insets both settings are ignored although both are switched on: the height stays
        // -60 and the position stays 10. With a top inset of 88 the height becomes the configured
        // 300.
        EXPECT_FLOAT_EQ(rect.sizeDelta.y, notched ? 300.0f : -60.0f);
        if (!notched) {
            EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 10.0f);
        }
    }
}

}  // namespace
}  // namespace Velmora::Engine
