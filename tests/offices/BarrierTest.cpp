/*
 * Checks the angle stepping function on its own and then the dock's barrier as it turns between
 * its closed angle of 359 and its open angle of 280.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "DockWorld.h"

namespace Velmora::Engine {
namespace {

struct AngleCase {
    float current;
    float target;
    float step;
    float expected;
};

class MoveTowardsAngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(MoveTowardsAngleTest, StepsTheShortWayRound) {
    const AngleCase& c = GetParam();
    EXPECT_NEAR(MoveTowardsAngle(c.current, c.target, c.step), c.expected, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveTowardsAngleTest,
                         ::testing::Values(AngleCase{359.0f, 280.0f, 10.0f, 349.0f},  // down towards open
                                           AngleCase{285.0f, 280.0f, 10.0f, 280.0f},  // within a step: there
                                           AngleCase{280.0f, 359.0f, 10.0f, 290.0f},  // up towards closed
                                           AngleCase{10.0f, 350.0f, 5.0f, 5.0f},      // across 0
                                           AngleCase{350.0f, 10.0f, 5.0f, 355.0f}));

// Brings an angle into 0 to 360 before comparing, as the same pose may be reported as -80 or as
// 280. Adding 360 once is enough for angles from -360 up.
float Pitch(const Platform::SceneObject& object) {
    const float x = std::fmod(object.LocalEulerAngles().x + 360.0f, 360.0f);
    return x;
}

class BarrierTest : public Testing::DockWorld {};

TEST_F(BarrierTest, OpensAtItsSpeedAndStopsAtTheOpenAngle) {
    barrier->Open();
    Frames(6);
    // Six frames are 0.1 s, which at 160 degrees a second is 16 degrees: 359 - 16 = 343. The full
    // 79 degrees take about half a second.
    EXPECT_NEAR(Pitch(barrier->Owner()), 359.0f - 160.0f * 6.0f / 60.0f, 0.05f);
    Seconds(1.0);
    EXPECT_NEAR(Pitch(barrier->Owner()), 280.0f, 0.05f);
    barrier->Close();
    Seconds(1.0);
    EXPECT_NEAR(Pitch(barrier->Owner()), 359.0f, 0.05f);
}

// Only angles beyond the target in the direction of the movement are moved.
TEST_F(BarrierTest, DoesNotMoveWhenAlreadyPastTheTarget) {
    // Opening turns downwards, and 359 is already below 359.5.
    barrier->_maxAngle = 359.5f;
    barrier->Open();
    Seconds(0.5);
    EXPECT_NEAR(Pitch(barrier->Owner()), 359.0f, 0.05f);
    // Closing turns upwards, and 359 is already above 200.
    barrier->_minAngle = 200.0f;
    barrier->Close();
    Seconds(0.5);
    EXPECT_NEAR(Pitch(barrier->Owner()), 359.0f, 0.05f);
}

}  // namespace
}  // namespace Velmora::Engine
