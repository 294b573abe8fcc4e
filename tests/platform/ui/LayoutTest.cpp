/*
 * Checks how rectangles are worked out from anchors, parents, scale factors and cameras, and that
 * kept results follow later changes. Most tests build a small tree, read a screen rectangle and
 * compare it with one calculated by hand, often with a hit test just inside or outside it. Canvas
 * coordinates grow upwards and screen pixels grow downwards from the top left, so expected y
 * values are flipped. Overlay canvases go through the scale factor alone, while camera and world
 * canvases are projected through a camera.
 */
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"

namespace Velmora::Platform {
namespace {

using Testing::UiFixture;

// Compares within a tolerance in pixels; tests that project through a camera pass a wider one to
// absorb rounding in the matrices.
void ExpectRect(const ScreenRect& actual, const ScreenRect& expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

struct AnchorCase {
    const char* name;
    // Anchors and pivot are fractions of the parent and of the rectangle itself, from the bottom
    // left. Position and size are in canvas units.
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    ScreenRect expected;  // 540 x 960 screen, reference 1080 x 1920: half a pixel per unit
};

class AnchorTest : public UiFixture, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorTest, PlacesTheRectangleInItsParentAndConvertsToTopLeftPixels) {
    const AnchorCase& c = GetParam();
    Canvas& canvas = MakeCanvas("canvas");
    auto& rect = Make(c.name, &canvas.Owner()).AddComponent<RectTransform>();
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.anchoredPosition = c.position;
    rect.sizeDelta = c.size;
    ExpectRect(rect.GetScreenRect(), c.expected);
}

// For bottomLeft, 10 and 20 units are 5 and 10 pixels, and a height of 25 pixels puts the top at
// 960 - 10 - 25 = 925. For stretchInset the span 1080 x 1920 shrinks to 1040 x 1860 around a
// centre moved to (530, 950), so it starts 10 units from the left and 40 from the top: (5, 20) in
// pixels.
INSTANTIATE_TEST_SUITE_P(
    Anchors, AnchorTest,
    ::testing::Values(
        AnchorCase{
            "centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {220, 455, 100, 50}},
        AnchorCase{"bottomLeft", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {5, 925, 50, 25}},
        AnchorCase{"topRight", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {485, 10, 50, 25}},
        // Spread anchors: sizeDelta adds to the span, anchoredPosition moves the pivot.
        AnchorCase{"stretchInset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}, {5, 20, 520, 930}},
        AnchorCase{"topBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}, {0, 0, 540, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, ChildrenFollowTheirParentsRectangleAndScale) {
    Canvas& canvas = MakeCanvas("canvas");
    RectTransform& panel = MakeRect("panel", canvas.Owner(), {0.5f, 0.5f}, {400, 400});
    panel.Owner().SetLocalScale({0.5f, 0.5f, 1.0f});
    RectTransform& corner = MakeRect("corner", panel.Owner(), {0, 1}, {100, 100});
    // The panel covers canvas 440..640 x 860..1060; its top-left child is 50 units square there.
    ExpectRect(panel.GetScreenRect(), {220, 430, 100, 100});
    // Both factors apply to the child: 100 units times the panel's 0.5 times half a pixel per unit
    // gives 25 pixels.
    ExpectRect(corner.GetScreenRect(), {220, 430, 25, 25});
    // The panel's own scale does not shrink its offset: 100 units move it, and the child with it,
    // by 50 pixels.
    panel.anchoredPosition = {100, 0};
    ExpectRect(corner.GetScreenRect(), {270, 430, 25, 25});
}

// Layouts, root canvases and scale factors are kept between reads: every kind of change above an
// element must still reach its rectangle and the next hit test.
TEST_F(UiFixture, AKeptLayoutFollowsEveryChangeAboveIt) {
    Canvas& canvas = MakeCanvas("canvas");
    RectTransform& panel = MakeRect("panel", canvas.Owner(), {0.5f, 0.5f}, {400, 400});
    Image& dot = MakeImage("dot", panel.Owner(), {0, 1}, {100, 100});
    const RectTransform& rect = *dot.Owner().GetComponent<RectTransform>();
    ExpectRect(rect.GetScreenRect(), {170, 380, 50, 50});
    // Hit testing once here gives it something to keep, so that the later hits would show a stale
    // layout.
    EXPECT_EQ(Ui().RaycastAt({175, 385}), &dot);

    panel.anchoredPosition = {100, 0};
    ExpectRect(rect.GetScreenRect(), {220, 380, 50, 50});
    // The panel shrinks around its centre at (320, 480) to 100 pixels square, which moves its
    // top-left corner from (220, 380) to (270, 430).
    panel.Owner().SetLocalScale({0.5f, 0.5f, 1.0f});
    ExpectRect(rect.GetScreenRect(), {270, 430, 25, 25});
    EXPECT_EQ(Ui().RaycastAt({275, 435}), &dot);
    // This point was inside the dot before the panel shrank.
    EXPECT_EQ(Ui().RaycastAt({225, 385}), nullptr);

    // Twice the screen doubles the scale factor from 0.5 to 1, and so the position and size in
    // pixels.
    backend.DeviceSettings().screenSize = {1080, 1920};
    ExpectRect(rect.GetScreenRect(), {540, 860, 50, 50});
    // The factor becomes 2 and the canvas is now 540 x 960 units. The panel's centre lies at x =
    // 270 + 100 = 370 units, its left edge at 270 and the dot at 540 pixels.
    canvas.Owner().GetComponent<CanvasScaler>()->referenceResolution = {540, 960};
    ExpectRect(rect.GetScreenRect(), {540, 760, 100, 100});

    // Moved out of the panel, then a plain object between it and the canvas gets a rectangle.
    SceneObject& holder = Make("holder", &canvas.Owner());
    dot.Owner().SetParent(&holder);
    // The holder has no rectangle yet, so the dot is laid out against the canvas, in its top-left
    // corner, free of the panel's scale: 100 units times 2.
    ExpectRect(rect.GetScreenRect(), {0, 0, 200, 200});
    EXPECT_EQ(Ui().RaycastAt({10, 10}), &dot);
    // The holder becomes a rectangle without size at the centre of the canvas, so the dot's
    // top-left corner starts there.
    holder.AddComponent<RectTransform>().Anchor({0.5f, 0.5f}, {0, 0});
    ExpectRect(rect.GetScreenRect(), {540, 960, 200, 200});
    EXPECT_EQ(Ui().RaycastAt({10, 10}), nullptr);
    // Activity must reach the hit test from an ancestor too, and switching it back on must restore
    // the hit.
    holder.SetActive(false);
    EXPECT_EQ(Ui().RaycastAt({550, 970}), nullptr);
    holder.SetActive(true);
    EXPECT_EQ(Ui().RaycastAt({550, 970}), &dot);

    // The panel still has its offset and its scale of 0.5, so the dot returns to the rectangle it
    // had before it left.
    dot.Owner().SetParent(&panel.Owner());
    ExpectRect(rect.GetScreenRect(), {540, 760, 100, 100});
    EXPECT_EQ(Ui().RaycastAt({550, 770}), &dot);
    panel.Owner().SetActive(false);
    EXPECT_EQ(Ui().RaycastAt({550, 770}), nullptr);
}

// The factor is the width ratio raised to 1 - match times the height ratio raised to match. For
// 1080 x 1080 the ratios are 1 and 0.5625, and a match of 0.5 gives their geometric mean, 0.75,
// where a plain average would give 0.78125. Equal ratios, as in the first and last cases, make
// match irrelevant.
TEST(CanvasScalerTest, BlendsWidthAndHeightRatiosLogarithmically) {
    struct Case {
        glm::ivec2 screen;
        float match;
        float expected;
    };
    const Case cases[] = {{{540, 960}, 0.0f, 0.5f},    {{540, 960}, 1.0f, 0.5f},
                          {{1080, 1080}, 0.0f, 1.0f},  {{1080, 1080}, 1.0f, 0.5625f},
                          {{1080, 1080}, 0.5f, 0.75f}, {{2160, 3840}, 0.3f, 2.0f}};
    NullBackend backend;
    // The world refers to the backend, so the backend is declared first and destroyed last.
    World world(backend);
    auto& scaler = world.CreateObject("canvas").AddComponent<CanvasScaler>();
    for (const Case& c : cases) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFactor(c.screen), c.expected, 1e-5f) << c.screen.x << "x" << c.screen.y;
    }
    // In this mode the screen size and the reference are ignored and scaleFactor is returned as it
    // is.
    scaler.uiScaleMode = ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 2.0f;
    EXPECT_EQ(scaler.ScaleFactor({540, 960}), 2.0f);
    scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // A reference width of zero leaves no ratio to take, so the call must throw instead of
    // returning an infinite factor.
    scaler.referenceResolution = {0.0f, 1920.0f};
    EXPECT_THROW(scaler.ScaleFactor({540, 960}), std::invalid_argument);
}

TEST_F(UiFixture, ACameraCanvasLaysOutLikeAnOverlay) {
    auto& eye = Make("camera");
    // An off-centre, tilted camera, so that an error in its position or rotation cannot cancel
    // out.
    eye.SetPosition({3, 4, -5});
    eye.SetEulerAngles({20, 30, 0});
    Camera& camera = eye.AddComponent<Camera>();
    Canvas& overlay = MakeCanvas("overlay");
    Canvas& viaCamera = MakeCanvas("viaCamera");
    viaCamera.renderMode = RenderMode::ScreenSpaceCamera;
    viaCamera.worldCamera = &camera;
    viaCamera.planeDistance = 5.0f;
    for (Canvas* canvas : {&overlay, &viaCamera}) {
        MakeRect("box", canvas->Owner(), {0, 1}, {300, 200}, {40, -60});
    }
    // The box is 300 x 200 units, 40 from the left and 60 from the top, which is {20, 30, 150,
    // 100} in pixels on both canvases.
    const ScreenRect expected =
        overlay.Owner().FindChild("box")->GetComponent<RectTransform>()->GetScreenRect();
    ExpectRect(viaCamera.Owner().FindChild("box")->GetComponent<RectTransform>()->GetScreenRect(), expected,
               0.05f);
    // The canvas is fitted to the camera's view at its plane distance, so changing the projection
    // must not move anything on screen.
    camera.projection = Projection::Orthographic;
    ExpectRect(viaCamera.Owner().FindChild("box")->GetComponent<RectTransform>()->GetScreenRect(), expected,
               0.05f);
}

// Canvases keep each element's screen rectangle while their mapping and its rectangle stay the same:
// every change of the camera, the screen, the canvas or the element must reach the next listing and
// the next hit test, which must agree with a rectangle worked out from nothing.
TEST_F(UiFixture, KeptScreenRectanglesFollowTheCameraTheScreenTheCanvasAndTheElement) {
    auto& eye = Make("camera");
    eye.SetPosition({3, 4, -5});
    Camera& camera = eye.AddComponent<Camera>();
    Canvas& canvas = MakeCanvas("viaCamera");
    canvas.renderMode = RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = &camera;
    canvas.planeDistance = 5.0f;
    Image& image = MakeImage("box", canvas.Owner(), {0, 1}, {300, 200}, {40, -60});
    RectTransform& box = *image.Owner().GetComponent<RectTransform>();
    glm::ivec2 screen{540, 960};

    // The steps add up: each one starts from the state the earlier ones left, so their order
    // matters. The first changes nothing and sets the baseline.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"camera moved",
         [&] {
             eye.SetPosition({3, 4.5f, -5});
         }},
        {"camera turned",
         [&] {
             eye.SetEulerAngles({20, 30, 0});
         }},
        {"field of view", [&] { camera.fieldOfView = 40.0f; }},
        {"orthographic", [&] { camera.projection = Projection::Orthographic; }},
        {"screen resized",
         [&] {
             screen = {960, 540};
         }},
        {"plane distance", [&] { canvas.planeDistance = 7.0f; }},
        {"element moved",
         [&] {
             box.anchoredPosition = {80, -100};
         }},
        {"element resized",
         [&] {
             box.sizeDelta = {120, 90};
         }},
        {"element scaled",
         [&] {
             // Different factors on x and y, so that the pixel size checked below shows which axis
             // it follows.
             box.Owner().SetLocalScale({2.0f, 0.5f, 1.0f});
         }},
        {"overlay", [&] { canvas.renderMode = RenderMode::ScreenSpaceOverlay; }},
        {"camera canvas again", [&] { canvas.renderMode = RenderMode::ScreenSpaceCamera; }},
        {"perspective again", [&] { camera.projection = Projection::Perspective; }},
    };
    for (const auto& [name, change] : changes) {
        change();
        // Hit tests take the screen size from the device settings while the listing gets it as an
        // argument, so both must be given the same one.
        backend.DeviceSettings().screenSize = screen;
        // The first read follows the change; the second follows an identical read and must give
        // the same answer from whatever was kept.
        for (int read = 0; read < 2; ++read) {
            std::vector<UiElement> elements;
            canvas.CollectElements(screen, elements);
            ASSERT_EQ(elements.size(), 1u) << name;
            const UiRect rect = box.CanvasRect(screen);
            const std::optional<ScreenRect> expected = canvas.ToScreen(rect, screen);
            ASSERT_TRUE(expected.has_value()) << name;
            // Compared byte for byte, without a tolerance: a kept rectangle has to be exactly what
            // a new calculation gives.
            EXPECT_EQ(std::memcmp(&elements[0].screen, &*expected, sizeof *expected), 0) << name;
            const glm::vec2 centre = rect.min + rect.size * 0.5f;
            const auto a = canvas.ToScreen(centre, screen);
            const auto b = canvas.ToScreen(centre + glm::vec2(0.0f, 1.0f), screen);
            // For a camera canvas the pixels per unit are measured as the screen distance between
            // the element's centre and a point one unit above it. The element sits directly under
            // the canvas, so its own vertical scale is the remaining factor.
            const float pixels = canvas.renderMode == RenderMode::ScreenSpaceOverlay
                                     ? canvas.ScaleFactor(screen)
                                     : glm::length(*b - *a);
            EXPECT_EQ(elements[0].pixelsPerUnit, pixels * std::abs(box.Owner().LocalScale().y)) << name;
            // One pixel inside the top-left corner must hit; moving back by two pixels on both
            // axes lands one pixel outside it.
            const glm::vec2 inside(expected->x + 1.0f, expected->y + 1.0f);
            EXPECT_EQ(Ui().RaycastAt(inside), &image) << name;
            EXPECT_EQ(Ui().RaycastAt(inside - glm::vec2(2.0f)), nullptr) << name;
        }
    }
}

class WorldCanvasTest : public UiFixture {
protected:
    // A camera at the origin looking along +Z (60 degrees high) and a 200 x 100 canvas 10 m ahead
    // at 1 cm per unit: 2 m x 1 m.
    WorldCanvasTest() {
        auto& camera = Make("camera").AddComponent<Camera>();
        camera.fieldOfView = 60.0f;
        auto& object = Make("marker");
        object.SetPosition({0, 0, 10});
        object.SetLocalScale(glm::vec3(0.01f));
        object.AddComponent<RectTransform>().sizeDelta = {200, 100};
        canvas = &object.AddComponent<Canvas>();
        canvas->renderMode = RenderMode::WorldSpace;
        auto& fill = Make("fill", &object).AddComponent<RectTransform>();
        // Fills the canvas, so the image's rectangle on screen is also that of the canvas.
        fill.Stretch();
        image = &fill.Owner().AddComponent<Image>();
        label = &fill.Owner().AddComponent<Text>();
        label->text = "12";
    }

    // These point at components that belong to the test's world and are filled in by the
    // constructor.
    Canvas* canvas = nullptr;
    Image* image = nullptr;
    Text* label = nullptr;
};

TEST_F(WorldCanvasTest, ProjectsThroughTheMainCamera) {
    // At 10 m the view is 2 * 10 * tan(30 deg) = 11.547 m high and 0.5625 times that wide.
    const float halfHeight = 10.0f * std::tan(glm::radians(30.0f));
    const float halfWidth = halfHeight * 540.0f / 960.0f;
    // Half the canvas is 1 m wide and half the view about 3.248 m, so the canvas takes about 166.3
    // of 540 pixels. The height works the same way: 0.5 m of 5.774 m, about 83.1 of 960 pixels.
    const float width = 540.0f * (1.0f / halfWidth);
    const float height = 960.0f * (0.5f / halfHeight);
    const ScreenRect expected{270.0f - width / 2, 480.0f - height / 2, width, height};
    ExpectRect(image->Owner().GetComponent<RectTransform>()->GetScreenRect(), expected, 0.05f);

    RenderList frame;
    world->GetGraphics().Build(*world, {540, 960}, frame);
    ASSERT_EQ(frame.ui.size(), 2u);
    ExpectRect(frame.ui[0].quad.rect, expected, 0.05f);
    EXPECT_EQ(frame.ui[1].kind, UiCommand::Kind::Text);
    EXPECT_NEAR(frame.ui[1].text.sizePx, 36.0f * height / 100.0f, 0.01f);  // font units scale like the rect

    // The text is drawn after the image on the same object, yet the hit is expected on the image.
    EXPECT_EQ(Ui().RaycastAt({270, 480}), image);
    // The canvas reaches about 41.6 pixels below the centre, so a whole height further down is
    // outside it.
    EXPECT_EQ(Ui().RaycastAt({270, 480 + height}), nullptr);
    const auto centre = canvas->ScreenToCanvas({270, 480}, {540, 960});
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->x, 0.0f, 1e-3f);
    EXPECT_NEAR(centre->y, 0.0f, 1e-3f);
}

// The canvas's own rectangle is kept by the canvas: its size and a new parent still reach hits.
TEST_F(WorldCanvasTest, AResizedOrMovedWorldCanvasIsHitWhereItNowIs) {
    const float halfHeight = 10.0f * std::tan(glm::radians(30.0f));
    const float height = 960.0f * (0.5f / halfHeight);
    EXPECT_EQ(Ui().RaycastAt({270, 480 + height}), nullptr);
    // At 300 units the canvas is 3 m high, about 249 pixels. Its half, about 125, now reaches the
    // point 83 pixels below the centre.
    canvas->Owner().GetComponent<RectTransform>()->sizeDelta = {200, 300};
    EXPECT_EQ(Ui().RaycastAt({270, 480 + height}), image);

    SceneObject& cart = Make("cart");
    cart.SetPosition({0, 0, 20});
    // The canvas keeps its local position, so it moves to 20 + 10 = 30 m. At three times the
    // distance its half height drops to about 42 pixels and the same point misses.
    canvas->Owner().SetParent(&cart);
    EXPECT_EQ(Ui().RaycastAt({270, 480 + height}), nullptr);
    EXPECT_EQ(Ui().RaycastAt({270, 480}), image);
}

TEST_F(WorldCanvasTest, BehindTheCameraNothingIsDrawnOrHit) {
    // Straight behind the camera, where dividing by depth alone would still place the canvas at
    // the middle of the screen.
    canvas->Owner().SetPosition({0, 0, -10});
    RenderList frame;
    world->GetGraphics().Build(*world, {540, 960}, frame);
    EXPECT_TRUE(frame.ui.empty());
    EXPECT_EQ(Ui().RaycastAt({270, 480}), nullptr);
}

}  // namespace
}  // namespace Velmora::Platform
