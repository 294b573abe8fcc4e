/*
 * Checks that an orthographic camera is zoomed to a given world width, that the world root is
 * placed under a chosen screen point, and that a backdrop quad is scaled to cover the view. Scenes
 * are built between BeginConstruction and EndConstruction, so the components' fields are filled
 * before they do their work. The tests look at the result right after construction and in some
 * cases again after a few frames, to see that it holds.
 */
#include <glm/glm.hpp>

#include "input/CameraViewArea.h"
#include "input/CameraZoomByWorldWidthSize.h"
#include "input/QuadOnFullScreen.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Layers.h"
#include "platform/ui/CanvasScaler.h"
#include "support/TestWorld.h"

namespace Velmora::Engine {
namespace {

constexpr int kGround = 9;

// An orthographic camera away from the world origin, tilted down onto a ground on its own layer,
// a world root, and a marker of the world width.
class FramingTest : public Testing::TestWorld {
protected:
    void MakeScene(glm::ivec2 screen, bool withGround = true, float worldWidth = 30.0f, bool canvas = false) {
        // Set first, because the framing done at the end of construction depends on the screen's
        // shape.
        backend.DeviceSettings().screenSize = screen;
        world->BeginConstruction();
        if (canvas) {
            Make("canvas").AddComponent<Platform::CanvasScaler>().referenceResolution = {1080, 1920};
        }
        auto& eye = Make("camera");
        eye.SetPosition({40, 30, -60});
        eye.SetEulerAngles({55, 0, 0});
        camera = &eye.AddComponent<Platform::Camera>();
        camera->projection = Platform::Projection::Orthographic;
        camera->orthographicSize = 12.0f;
        if (withGround) {
            auto& ground = Make("ground");
            ground.SetLayer(kGround);
            // The box is 1 high and centred at -0.5, which puts its top face at y = 0, the height
            // expected of the placed root.
            ground.SetPosition({0, -0.5f, 0});
            ground.AddComponent<Platform::BoxCollider>().size = {1000, 1, 1000};
        }
        worldRoot = &Make("world");
        // Neither the origin nor a framed position, so a root left alone can be told from one that
        // was moved.
        worldRoot->SetPosition({3, 0, 4});
        marker = &Make("width");
        // The x scale of the marker is the world width to be framed.
        marker->SetLocalScale({worldWidth, 1, 1});
        framing = &Make("framing").AddComponent<CameraZoomByWorldWidthSize>();
        framing->_camera = *camera;
        framing->_objectSizeWorld = *marker;
        framing->_world = *worldRoot;
        framing->_groundLayerMask = Platform::LayerMask::Of(kGround);
        world->EndConstruction();
    }

    Platform::Camera* camera = nullptr;
    Platform::SceneObject* worldRoot = nullptr;
    Platform::SceneObject* marker = nullptr;
    CameraZoomByWorldWidthSize* framing = nullptr;
};

TEST_F(FramingTest, TheWorldWidthFillsTheScreenAndTheWorldSitsUnderTheScreenPointAboveThePanel) {
    struct Case {
        glm::ivec2 screen;
        bool canvas;     // a master canvas with a 1080 × 1920 reference, or none
        float panelTop;  // where the world root shows, in pixels from the bottom edge
    };
    // k = (1080 / 960) / (1920 / 600); y = (288 / k - 288) / 2 + 288 reference pixels of 1920.
    const Case cases[] = {{{1080, 1920}, true, 288.0f},
                          {{960, 600}, true, 553.6f / 1920.0f * 600.0f},
                          {{960, 600}, false, 288.0f}};
    // Worked through for 960 × 600 with a canvas: k = 1.125 / 3.2 = 0.3516, 288 / k = 819.2, and
    // (819.2 - 288) / 2 + 288 = 553.6 reference pixels, or 173 on the screen. At 1080 × 1920 k is
    // 1 and 288 stays as it is. Without a canvas 288 is taken directly as screen pixels.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.x);
        MakeScene(c.screen, true, 30.0f, c.canvas);
        // The view of an orthographic camera is equally wide at any distance, so 1 will do. At 960
        // × 600 the width of 30 needs a half height of 30 / 1.6 / 2 = 9.375.
        EXPECT_NEAR(GetSizeAreaObservableCameraOnDistance(*camera, 1.0f).x, 30.0f, 1e-3f);
        const glm::vec3 root = worldRoot->Position();
        EXPECT_NEAR(root.y, 0.0f, 1e-4f);  // on the ground
        const glm::vec3 shown = camera->WorldToScreenPoint(root, c.screen);
        EXPECT_NEAR(shown.x, static_cast<float>(c.screen.x / 2), 0.05f);
        // Screen y is counted from the top here, so it is subtracted to get the height above the
        // bottom edge.
        EXPECT_NEAR(static_cast<float>(c.screen.y) - shown.y, c.panelTop, 0.05f);
        Frames(2);
        EXPECT_EQ(worldRoot->Position(), root);  // held there
        world->DestroyImmediate(camera->Owner());
        // The canvas must go before the next case, as the last one expects a world without any.
        if (auto* scaler = world->FindComponent<Platform::CanvasScaler>()) {
            world->DestroyImmediate(scaler->Owner());
        }
    }
}

TEST_F(FramingTest, AViewAsWideAsTheWorldKeepsTheZoomAndPinsTheWorldAtTheOrigin) {
    MakeScene({1000, 1000}, true, 24.0f);  // 2 × 12 × 1: the view is already 24 wide
    EXPECT_FLOAT_EQ(camera->orthographicSize, 12.0f);
    Frames(1);
    // With no zoom needed the root goes to the origin instead of under the screen point, although
    // it started at (3, 0, 4).
    EXPECT_EQ(worldRoot->Position(), glm::vec3(0.0f));
}

TEST_F(FramingTest, ARayThatMeetsNoGroundLeavesTheWorldWhereItIs) {
    MakeScene({1080, 1920}, false);
    // Without a hit there is no point to place the root on, so it keeps its start position both
    // after construction and in later frames.
    EXPECT_EQ(worldRoot->Position(), glm::vec3(3, 0, 4));
    Frames(2);
    EXPECT_EQ(worldRoot->Position(), glm::vec3(3, 0, 4));
}

TEST_F(FramingTest, TheBackdropCoversTheViewMeasuredAlongTheWorldAxes) {
    backend.DeviceSettings().screenSize = {800, 400};
    world->BeginConstruction();
    auto& eye = Make("camera");
    eye.SetEulerAngles({0, 0, 90});  // rolled about its view axis: the screen's width is world y
    auto& view = eye.AddComponent<Platform::Camera>();
    view.projection = Platform::Projection::Orthographic;
    view.orthographicSize = 5.0f;
    auto& quad = Make("backdrop").AddComponent<QuadOnFullScreen>();
    quad._camera = view;
    quad._distance = 50.0f;
    world->EndConstruction();
    // The view is 2 × 5 = 10 high and, at an aspect of 2, 20 wide. The roll of 90 degrees swaps
    // the two along the world axes, giving x = 10 and y = 20; the depth scale is left at 1.
    const glm::vec3 scale = quad.Owner().LocalScale();
    EXPECT_NEAR(scale.x, 10.0f, 1e-3f);
    EXPECT_NEAR(scale.y, 20.0f, 1e-3f);
    EXPECT_EQ(scale.z, 1.0f);
}

}  // namespace
}  // namespace Velmora::Engine
