/*
 * Checks which graphic a screen point hits, in what order the interface is drawn, and how presses
 * turn into button clicks. Trees are built with the fixture's helpers, then queried through the UI
 * system, through the list of draw commands, or by feeding pointer events to the backend and
 * running frames. Hit testing and drawing have to agree: what is drawn last is hit first, unless
 * it or a group on it opts out of raycasts. Sizes are in canvas units and points in pixels, with
 * two units to a pixel.
 */
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"

namespace Velmora::Platform {
namespace {

using Testing::UiFixture;

// Middle of the fixture's 540 x 960 screen, in pixels.
constexpr glm::vec2 kCentre{270, 480};

TEST_F(UiFixture, TheTopmostRaycastTargetWinsAcrossCanvasesAndSiblings) {
    Canvas& front = MakeCanvas("front", 10);
    Canvas& back = MakeCanvas("back", 0);
    // 400 units are 200 pixels, so low and high span x 170 to 370, while later, at 200 units,
    // spans 220 to 320.
    Image& low = MakeImage("low", back.Owner(), {0.5f, 0.5f}, {400, 400});
    Image& high = MakeImage("high", front.Owner(), {0.5f, 0.5f}, {400, 400});
    Image& later = MakeImage("later", back.Owner(), {0.5f, 0.5f}, {200, 200});
    EXPECT_EQ(Ui().RaycastAt(kCentre), &high);

    high.raycastTarget = false;
    EXPECT_EQ(Ui().RaycastAt(kCentre), &later);  // a later sibling is drawn over an earlier one
    // x = 345 is past the right edge of later at 320 but still within low, which ends at 370.
    EXPECT_EQ(Ui().RaycastAt(kCentre + glm::vec2(75, 0)), &low);

    // The group takes later out of hit testing although its own raycastTarget stays on.
    later.Owner().AddComponent<CanvasGroup>().blocksRaycasts = false;
    EXPECT_EQ(Ui().RaycastAt(kCentre), &low);
    back.Owner().SetActive(false);
    EXPECT_EQ(Ui().RaycastAt(kCentre), nullptr);
    EXPECT_FALSE(Ui().IsOverUi(kCentre));
    high.raycastTarget = true;
    EXPECT_TRUE(Ui().IsOverUi(kCentre));
    EXPECT_FALSE(Ui().IsOverUi({0, 0}));
}

// The topmost raycastable element of the drawn list, found the slow way.
Graphic* TopmostDrawn(const Canvas& canvas, const glm::vec2& point) {
    std::vector<UiElement> elements;
    // Elements arrive in drawing order, back to front, so the walk below starts at the end and the
    // first match is the topmost one.
    canvas.CollectElements({540, 960}, elements);
    for (auto element = elements.rbegin(); element != elements.rend(); ++element) {
        if (element->raycastable && Contains(element->screen, point)) {
            return element->graphic;
        }
    }
    return nullptr;
}

TEST_F(UiFixture, AHitTestFindsWhatIsDrawnOnTopAtEveryPoint) {
    Canvas& canvas = MakeCanvas("canvas");
    Image& panel = MakeImage("panel", canvas.Owner(), {0.5f, 0.5f}, {600, 600});
    Image& overhang =
        MakeImage("overhang", panel.Owner(), {1.0f, 1.0f}, {300, 300});  // reaches past its parent
    MakeImage("badge", overhang.Owner(), {0.0f, 0.0f}, {120, 120});
    // The panel, this image and its child differ in whether they take raycasts, so the search has
    // to look below an element that refuses them.
    Image& quiet = MakeImage("quiet", panel.Owner(), {0.0f, 0.5f}, {250, 250});
    quiet.raycastTarget = false;
    MakeImage("underQuiet", quiet.Owner(), {0.5f, 0.5f}, {100, 100});
    Image& glass = MakeImage("glass", panel.Owner(), {0.5f, 0.0f}, {250, 250});
    glass.Owner().AddComponent<CanvasGroup>().blocksRaycasts = false;
    MakeImage("underGlass", glass.Owner(), {0.5f, 0.5f}, {100, 100});
    // Two graphics share one object and one rectangle here, so the comparison also settles which
    // of them is returned, not merely which object.
    Image& twice = MakeImage("twice", canvas.Owner(), {0.2f, 0.8f}, {200, 200});
    twice.Owner().AddComponent<Text>().text = "two graphics on one object";
    MakeImage("hidden", canvas.Owner(), {0.8f, 0.2f}, {200, 200}).Owner().SetActive(false);

    int hits = 0;
    // A 15 pixel grid gives 36 x 64 = 2304 points, the origin included, so points on rectangle
    // edges are compared as well.
    for (float x = 0; x < 540; x += 15) {
        for (float y = 0; y < 960; y += 15) {
            Graphic* expected = TopmostDrawn(canvas, {x, y});
            ASSERT_EQ(Ui().RaycastAt({x, y}), expected) << "at " << x << ", " << y;
            hits += expected != nullptr ? 1 : 0;
        }
    }
    // Keeps the loop from passing on two searches that both find nothing. The panel alone covers
    // 300 x 300 pixels, about 400 grid points.
    EXPECT_GT(hits, 100);
}

TEST_F(UiFixture, ANestedCanvasWithOverrideSortingIsALayerOfItsOwn) {
    Canvas& low = MakeCanvas("low", 0);
    Canvas& high = MakeCanvas("high", 10);
    Image& cover = MakeImage("cover", high.Owner(), {0.5f, 0.5f}, {400, 400});
    RectTransform& popup = MakeRect("popup", low.Owner(), {0.5f, 0.5f}, {200, 200});
    // Until overrideSorting is set the nested canvas is sorted with low at 0, so cover at 10 stays
    // in front of it.
    Canvas& nested = popup.Owner().AddComponent<Canvas>();
    Image& hint = MakeImage("hint", popup.Owner(), {0.5f, 0.5f}, {100, 100});
    EXPECT_EQ(Ui().RaycastAt(kCentre), &cover);  // without override it is part of "low"

    nested.overrideSorting = true;
    // 20 is above the 10 of high, which lifts the popup's content over cover although its parent
    // canvas remains below.
    nested.sortOrder = 20;
    EXPECT_EQ(Ui().RaycastAt(kCentre), &hint);
    RenderList frame;
    world->GetGraphics().Build(*world, {540, 960}, frame);
    // cover and hint make two commands; popup has a rectangle and a canvas but no graphic to draw.
    // The nested canvas has no scaler, yet hint's 100 units still become 50 pixels.
    ASSERT_EQ(frame.ui.size(), 2u);
    EXPECT_FLOAT_EQ(frame.ui[1].quad.rect.width, 50.0f);  // hint last, laid out in its parent
}

TEST_F(UiFixture, DrawCommandsGoBackToFrontWithGroupAlpha) {
    Canvas& canvas = MakeCanvas("canvas");
    Image& panel = MakeImage("panel", canvas.Owner(), {0.5f, 0.5f}, {400, 400});
    panel.color = Color{1, 0, 0, 0.5f};
    panel.cornerRadius = 20.0f;
    panel.Owner().AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& label = Make("label", &panel.Owner()).AddComponent<RectTransform>();
    label.Stretch();
    label.Owner().AddComponent<Text>().text = "Hello";
    MakeImage("hidden", canvas.Owner(), {0, 0}, {10, 10}).color.a = 0.0f;

    RenderList frame;
    world->GetGraphics().Build(*world, {540, 960}, frame);
    ASSERT_EQ(frame.ui.size(), 2u);  // the fully transparent image is not drawn
    EXPECT_EQ(frame.ui[0].kind, UiCommand::Kind::Quad);
    // The panel's own alpha 0.5 times the group's 0.5. The label below it has full alpha of its
    // own, so it ends at 0.5.
    EXPECT_FLOAT_EQ(frame.ui[0].quad.color.a, 0.25f);
    // Lengths are scaled to pixels like rectangles: 20 units at half a pixel each give 10.
    EXPECT_FLOAT_EQ(frame.ui[0].quad.cornerRadius, 10.0f);
    EXPECT_EQ(frame.ui[1].kind, UiCommand::Kind::Text);
    EXPECT_FLOAT_EQ(frame.ui[1].text.color.a, 0.5f);
    EXPECT_FLOAT_EQ(frame.ui[1].text.sizePx, 18.0f);
}

// One press and release in screen pixels, with the number of clicks expected on the middle button.
// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct PressCase {
    const char* name;
    glm::vec2 down;
    glm::vec2 up;
    int clicks;
};

class ButtonPressTest : public UiFixture, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ButtonPressTest, ClicksOnlyWhenReleasedOverTheButtonItWasPressedOn) {
    Canvas& canvas = MakeCanvas("canvas");
    int clicks = 0;
    int otherClicks = 0;
    MakeButton("button", canvas.Owner(), {0.5f, 0.5f}, {200, 100}, clicks);
    // Sits at the bottom edge, covering y 910 to 960, so the point (270, 950) of the last case
    // falls on it.
    MakeButton("other", canvas.Owner(), {0.5f, 0}, {200, 100}, otherClicks);
    backend.PointerDown(GetParam().down);
    backend.PointerUp(GetParam().up);
    Frames(3);
    EXPECT_EQ(clicks, GetParam().clicks);
    // A press on one button released over another must count for neither.
    EXPECT_EQ(otherClicks, 0);
}

// The middle button covers x 220 to 320 and y 455 to 505, so sliding to (310, 500) still releases
// inside it.
INSTANTIATE_TEST_SUITE_P(Presses, ButtonPressTest,
                         ::testing::Values(PressCase{"tap", kCentre, kCentre, 1},
                                           PressCase{"slideWithin", kCentre, kCentre + glm::vec2(40, 20), 1},
                                           PressCase{"releasedOutside", kCentre, {10, 10}, 0},
                                           PressCase{"pressedOutside", {10, 10}, kCentre, 0},
                                           PressCase{"pressedOnAnother", {270, 950}, kCentre, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, ATapReachesTheButtonThroughItsChildrenUnlessSomethingCoversIt) {
    Canvas& canvas = MakeCanvas("canvas");
    int clicks = 0;
    Button& button = MakeButton("button", canvas.Owner(), {0.5f, 0.5f}, {200, 100}, clicks);
    // The icon is in front of the button at the tapped point, so the click has to pass from the
    // hit graphic up to the button on its parent.
    MakeImage("icon", button.Owner(), {0.5f, 0.5f}, {50, 50});
    backend.Tap(kCentre);
    Frames(2);
    EXPECT_EQ(clicks, 1);

    // Three taps follow, each blocked by one thing: the button itself, a group on the canvas, then
    // a sheet in front. Each block is lifted before the next so that none hides another, and the
    // count is checked once at the end.
    button.interactable = false;
    backend.Tap(kCentre);
    Frames(2);
    button.interactable = true;
    canvas.Owner().AddComponent<CanvasGroup>().interactable = false;
    backend.Tap(kCentre);
    Frames(2);
    canvas.Owner().GetComponent<CanvasGroup>()->interactable = true;
    Canvas& cover = MakeCanvas("cover", 5);
    // As large as the reference resolution, so it covers the whole screen.
    MakeImage("sheet", cover.Owner(), {0.5f, 0.5f}, {1080, 1920});
    backend.Tap(kCentre);
    Frames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, APressedButtonIsTintedUntilRelease) {
    Canvas& canvas = MakeCanvas("canvas");
    int clicks = 0;
    Button& button = MakeButton("button", canvas.Owner(), {0.5f, 0.5f}, {200, 100}, clicks);
    button.pressedTint = Color{0.5f, 0.5f, 0.5f, 1};
    const Image& image = *button.Owner().GetComponent<Image>();
    backend.PointerDown(kCentre);
    Frames(1);
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(image.Tint(), button.pressedTint);
    backend.PointerUp(kCentre);
    Frames(1);
    EXPECT_FALSE(button.IsPressed());
    // A default Color stands for no tint, so the button must put it back after the release.
    EXPECT_EQ(image.Tint(), Color{});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Velmora::Platform
