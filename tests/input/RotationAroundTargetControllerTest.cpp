/*
 * Checks the controller that holds an orthographic camera on an orbit around a target, given by a
 * pitch (x), a heading (y) and a distance. MakeOrbit builds the target and the camera, and the
 * tests then either call UpdatePositionAroundTarget themselves for an immediate move or let frames
 * run for a smooth one. Results are read from the camera object's transform and from the events
 * gathered in angleEvents.
 */
#include <vector>

#include <glm/glm.hpp>

#include "input/RotationAroundTargetController.h"
#include "platform/Camera.h"
#include "support/TestWorld.h"

namespace Velmora {
namespace {

class OrbitTest : public Testing::TestWorld {
protected:
    // The fields are set between BeginConstruction and EndConstruction so that Awake finds them
    // filled. The subscription follows EndConstruction, so angleEvents holds nothing reported
    // before that point. No speed is set here; a test that depends on one has to set it.
    RotationAroundTargetController& MakeOrbit(glm::vec2 angles, float distance, bool smooth) {
        world->BeginConstruction();
        target = &Make("target");
        auto& eye = Make("camera");
        camera = &eye.AddComponent<Platform::Camera>();
        camera->projection = Platform::Projection::Orthographic;
        auto& orbit = eye.AddComponent<RotationAroundTargetController>();
        orbit._angles = angles;
        orbit._distance = distance;
        orbit._smoothMove = smooth;
        orbit._target = *target;
        orbit._camera = *camera;
        world->EndConstruction();
        orbit.OnChangedAngles.Subscribe(this, [this](glm::vec2 value) { angleEvents.push_back(value); });
        return orbit;
    }

    Platform::SceneObject* target = nullptr;
    Platform::Camera* camera = nullptr;
    std::vector<glm::vec2> angleEvents;
};

// Compares each axis separately. The default tolerance leaves room for expected values rounded to
// five decimals, such as 8.66025 for 10 · cos 30°.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(OrbitTest, AtOnceTheCameraSitsAboveTheTargetOnItsNearSideAndLooksAtIt) {
    RotationAroundTargetController& orbit = MakeOrbit({30, 0}, 10, false);
    orbit.UpdatePositionAroundTarget(false);
    // Pitch 30 at distance 10 gives a height of 10 · sin 30° = 5 and a setback of 10 · cos 30° =
    // 8.66025, which heading 0 lays along -z.
    ExpectNear(orbit.Owner().Position(), {0, 5, -8.66025f});
    ExpectNear(orbit.Owner().Forward(), glm::normalize(glm::vec3(0, -5, 8.66025f)));

    // The offset shifts the camera, not what it looks at; a heading of 90 puts it on the -x side.
    orbit._offsetPosition = {0, 1, 0};
    orbit.SetAngleY(90);
    target->SetPosition({2, 0, 3});
    orbit.UpdatePositionAroundTarget(false);
    ExpectNear(orbit.Owner().Position(),
               glm::vec3(2, 0, 3) + glm::vec3(-8.66025f, 5, 0) + glm::vec3(0, 1, 0));
    // The offset adds 1 to the height of 5, so the line from the camera to the target drops by 6.
    ExpectNear(orbit.Owner().Forward(), glm::normalize(glm::vec3(8.66025f, -6, 0)));
}

TEST_F(OrbitTest, ReadOnlyAnglesIgnoreTheirSetters) {
    RotationAroundTargetController& orbit = MakeOrbit({30, 10}, 10, false);
    orbit._readOnlyAngleY = true;
    orbit.SetAngleY(50);
    orbit.ChangeAngleY(5);
    orbit.ChangeAngleX(15);
    // 30 + 15 = 45: the flag on y holds back both of its setters while x still changes, as each
    // axis has a flag of its own.
    EXPECT_EQ(orbit._angles, glm::vec2(45, 10));
    orbit._readOnlyAngleX = true;
    orbit.SetAngleX(0);
    EXPECT_EQ(orbit._angles.x, 45.0f);
}

TEST_F(OrbitTest, SetDistanceZoomsAtOnceAndTheCameraFollowsAtItsSpeed) {
    RotationAroundTargetController& orbit = MakeOrbit({60, 0}, 10, true);
    orbit._moveSpeedDistance = 6;  // a tenth of a unit a frame
    std::vector<float> distances;
    orbit.OnChangeDistance.Subscribe(this, [&](float value) { distances.push_back(value); });
    // Lets the camera take its place at distance 10 first, so the frame after SetDistance shows a
    // single step.
    Frames(1);
    orbit.SetDistance(7);
    // The view size, the event and Distance() take the wanted value at once; only the object's
    // position lags behind.
    EXPECT_EQ(camera->orthographicSize, 7.0f);
    EXPECT_EQ(distances, std::vector<float>{7.0f});
    EXPECT_EQ(orbit.Distance(), 7.0f);
    Frames(1);
    EXPECT_NEAR(glm::length(orbit.Owner().Position()), 9.9f, 1e-3f);
    // From 10 to 7 at 0.1 a frame takes 30 frames: the one above and these 29. The further five
    // below show that it does not overshoot.
    Frames(29);
    EXPECT_NEAR(glm::length(orbit.Owner().Position()), 7.0f, 1e-3f);  // lands on the wanted distance
    Frames(5);
    EXPECT_NEAR(glm::length(orbit.Owner().Position()), 7.0f, 1e-3f);
}

TEST_F(OrbitTest, ASmoothTurnTakesItsTimeAndReportsEveryFrameOfIt) {
    RotationAroundTargetController& orbit = MakeOrbit({20, 0}, 10, true);
    orbit._moveSpeedAngles = 45;
    Frames(1);
    // Drops what the first frame reported, so the count below covers the turn alone.
    angleEvents.clear();
    orbit.SetAngleY(90);
    Frames(60);
    EXPECT_NEAR(orbit.Angles().y, 45.0f, 0.5f);  // half way after one second
    Frames(60);
    EXPECT_NEAR(orbit.Angles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(orbit.Angles().x, 20.0f, 1e-3f);
    Frames(2);  // the last hair of the turn, within float time
    // 90 degrees at 45 a second take 2 s, or 120 frames; one frame either way is left for rounding
    // in the summed steps.
    EXPECT_GE(angleEvents.size(), 119u);
    EXPECT_LE(angleEvents.size(), 121u);
    const std::size_t turned = angleEvents.size();
    Frames(10);  // the same angles again report nothing
    EXPECT_EQ(angleEvents.size(), turned);
    orbit.UpdatePositionAroundTarget(false);
    EXPECT_EQ(angleEvents.size(), turned);
}

// A camera at rest is left alone, and whatever its pass reads brings it back to work: the target,
// its own object (moved by someone else, or through a parent), a wanted angle or distance.
TEST_F(OrbitTest, ACameraAtRestWakesForEachInputThatChanges) {
    RotationAroundTargetController& orbit = MakeOrbit({30, 0}, 10, true);
    auto& rig = Make("rig");
    orbit.Owner().SetParent(&rig);
    const glm::vec3 above{0, 5, -8.66025f};
    Frames(5);
    ExpectNear(orbit.Owner().Position(), above);
    // An unchanged version after more frames shows that the resting controller does not write the
    // transform at all, not even with equal values.
    const std::uint32_t settled = orbit.Owner().TransformVersion();
    Frames(5);
    EXPECT_EQ(orbit.Owner().TransformVersion(), settled);

    target->SetPosition({0.1f, 0, 0});
    Frames(1);
    ExpectNear(orbit.Owner().Position(), above + glm::vec3(0.1f, 0, 0));

    orbit.Owner().SetPosition({3, 3, 3});
    Frames(1);
    ExpectNear(orbit.Owner().Position(), above + glm::vec3(0.1f, 0, 0));

    // Moving the parent carries the camera 2 up in world space; the controller has to bring it
    // back to the same world position.
    rig.SetPosition({0, 2, 0});
    Frames(1);
    ExpectNear(orbit.Owner().Position(), above + glm::vec3(0.1f, 0, 0));
    ExpectNear(orbit.Owner().Forward(), glm::normalize(glm::vec3(0, -5, 8.66025f)));

    // The change is only 0.1, so two frames are enough at the default speed.
    orbit.SetDistance(9.9f);
    Frames(2);
    EXPECT_NEAR(glm::distance(orbit.Owner().Position(), target->Position()), 9.9f, 1e-3f);

    orbit.SetAngleX(90);
    Frames(120);
    // At pitch 90 the setback is 10 · cos 90° = 0, so the whole distance of 9.9 becomes height and
    // x is just the target's 0.1.
    ExpectNear(orbit.Owner().Position(), glm::vec3(0.1f, 9.9f, 0));
}

}  // namespace
}  // namespace Velmora
