/*
 * Checks curves through given points: their length, positions, tangents, and movement along them.
 * A position is a TF from 0 to 1 shared out evenly between the segments, and the curve converts
 * between it and a distance. Move takes the TF and the direction by reference and updates both, so
 * the tests carry them from step to step. The later tests walk a closed loop and a clamped bend in
 * small steps, then try repeated points and an empty curve.
 */
#include "platform/Curve.h"

#include <cmath>

#include <gtest/gtest.h>

namespace Velmora::Platform {
namespace {

constexpr float kNear = 1e-3f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = kNear) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A pentagon of radius 5 in the ground plane, as the cycle loops are authored.
std::vector<glm::vec3> Pentagon() {
    std::vector<glm::vec3> points;
    for (int i = 0; i < 5; ++i) {
        const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / 5.0f;
        points.emplace_back(5.0f * std::cos(angle), 0.0f, 5.0f * std::sin(angle));
    }
    return points;
}

TEST(CurveTest, ClosedFivePointLoopPassesThroughItsPointsAtSegmentStarts) {
    const Curve loop(Pentagon(), true);
    ASSERT_EQ(loop.Count(), 5);
    float perimeter = 0.0f;
    for (int i = 0; i < 5; ++i) {
        // A closed curve of 5 points has 5 segments, the last leading back to the first point, so
        // each spans 0.2.
        EXPECT_FLOAT_EQ(loop.SegmentTF(i), 0.2f * static_cast<float>(i));
        ExpectNear(loop.Interpolate(loop.SegmentTF(i)), Pentagon()[static_cast<std::size_t>(i)]);
        // Adds up the straight sides of the pentagon; the last one ends at SegmentPoint(5), which
        // is point 0 again.
        perimeter += glm::length(loop.SegmentPoint(i + 1) - loop.SegmentPoint(i));
    }
    ExpectNear(loop.Interpolate(1.0f), Pentagon()[0]);
    ExpectNear(loop.SegmentPoint(5), Pentagon()[0]);
    // Smooth through the corners: longer than the polygon, shorter than the circle around it.
    EXPECT_GT(loop.Length(), perimeter);
    // The circle's circumference with 2 percent to spare.
    EXPECT_LT(loop.Length(), 2.0f * 3.14159265f * 5.0f * 1.02f);
    // The tangent at a point runs along the circle, not towards the next corner.
    const glm::vec3 tangent = loop.Tangent(0.0f);
    EXPECT_NEAR(glm::length(tangent), 1.0f, kNear);
    // At point (5, 0, 0) the circle runs along z, so x is near 0. A line to the next corner would
    // have x at about -0.59.
    EXPECT_NEAR(tangent.x, 0.0f, 0.05f);
}

TEST(CurveTest, StraightOpenCurveIsUniformAndStaysOnItsLine) {
    const Curve straight({{0, 0, 0}, {10, 0, 0}}, false);
    EXPECT_EQ(straight.Count(), 1);
    EXPECT_NEAR(straight.Length(), 10.0f, kNear);
    EXPECT_NEAR(straight.TFToDistance(0.3f), 3.0f, kNear);
    EXPECT_NEAR(straight.DistanceToTF(7.0f), 0.7f, kNear);
    ExpectNear(straight.Interpolate(0.5f), {5, 0, 0});
    ExpectNear(straight.Tangent(0.5f), {1, 0, 0});

    const Curve uneven({{0, 0, 0}, {2, 0, 0}, {10, 0, 0}}, false);
    EXPECT_NEAR(uneven.Length(), 10.0f, kNear);
    // TF counts segments, not distance: 0.5 is the joint between the two segments, at x = 2,
    // although half the length is 5.
    ExpectNear(uneven.Interpolate(0.5f), {2, 0, 0});
    for (float tf = 0.0f; tf <= 1.0f; tf += 0.05f) {
        const glm::vec3 point = uneven.Interpolate(tf);
        EXPECT_NEAR(point.y, 0.0f, 1e-5f);
        EXPECT_NEAR(point.z, 0.0f, 1e-5f);
        // Distance and TF must undo each other even where the two segments differ in length, 2
        // against 8.
        EXPECT_NEAR(uneven.DistanceToTF(uneven.TFToDistance(tf)), tf, 1e-4f);
    }
}

struct MoveCase {
    const char* name;
    CurveClamping clamping;
    float startTF;
    int direction;
    // May be negative, which moves against the direction without turning it round: from 0.5, -2 on
    // a length of 10 gives 0.3 and the direction stays 1.
    float distance;
    float expectedTF;
    int expectedDirection;
};

TEST(CurveTest, MoveHonoursTheClampingAtBothEnds) {
    const Curve straight({{0, 0, 0}, {10, 0, 0}}, false);
    // On this curve a distance of 5 is 0.5 of TF. From 0.8 that gives 1.3: a loop wraps it to 0.3,
    // while ping-pong reflects it to 2 - 1.3 = 0.7 and turns the direction to -1.
    const MoveCase cases[] = {
        {"clamp past the end", CurveClamping::Clamp, 0.9f, 1, 5.0f, 1.0f, 1},
        {"clamp past the start", CurveClamping::Clamp, 0.1f, -1, 5.0f, 0.0f, -1},
        {"negative length backwards", CurveClamping::Clamp, 0.5f, 1, -2.0f, 0.3f, 1},
        {"loop past the end", CurveClamping::Loop, 0.8f, 1, 5.0f, 0.3f, 1},
        {"loop past the start", CurveClamping::Loop, 0.1f, -1, 3.0f, 0.8f, -1},
        {"ping-pong off the end", CurveClamping::PingPong, 0.8f, 1, 5.0f, 0.7f, -1},
        {"ping-pong off the start", CurveClamping::PingPong, 0.2f, -1, 5.0f, 0.3f, 1},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        float tf = c.startTF;
        int direction = c.direction;
        const glm::vec3 point = straight.Move(tf, direction, c.distance, c.clamping);
        EXPECT_NEAR(tf, c.expectedTF, kNear);
        EXPECT_EQ(direction, c.expectedDirection);
        ExpectNear(point, {10.0f * c.expectedTF, 0, 0});
    }
}

TEST(CurveTest, AdvanceAndLengthAgreeAroundALoop) {
    const Curve loop(Pentagon(), true);
    float tf = 0.0f;
    int direction = 1;
    float travelled = 0.0f;
    glm::vec3 previous = loop.Interpolate(tf);
    const float step = 0.05f;
    // A thousand steps of 0.05 cover 50 units, more than one round of a loop this size, so the
    // wrap is crossed.
    for (int i = 0; i < 1000; ++i) {
        const float before = loop.TFToDistance(tf);
        const glm::vec3 point = loop.Move(tf, direction, step, CurveClamping::Loop);
        float gained = loop.TFToDistance(tf) - before;
        // When TF wraps from near 1 to near 0 the difference in distance is negative; one full
        // length restores the step.
        if (gained < 0.0f) {
            gained += loop.Length();
        }
        EXPECT_NEAR(gained, step, 1e-3f);
        // A chord is slightly shorter than the arc it spans, so the tolerance is wider than for
        // the distance above.
        EXPECT_NEAR(glm::length(point - previous), step, 2e-3f);
        EXPECT_GE(tf, 0.0f);
        EXPECT_LT(tf, 1.0f);
        travelled += gained;
        previous = point;
    }
    EXPECT_NEAR(travelled, 1000 * step, 0.05f);
}

// Conveyors step by the straight distance to the point a step ahead; that must reach the end of a
// clamped curve, not creep towards it for ever.
TEST(CurveTest, SteppingByChordsReachesTheEndOfAClampedCurve) {
    const Curve bend({{0, 0, 0}, {3, 0, 1}, {5, 0, 4}, {6.5f, 0, 9.3f}}, false);
    float tf = 0.0f;
    int direction = 1;
    int steps = 0;
    // The limit on steps makes a curve that creeps fail the checks below instead of looping for
    // ever.
    for (; steps < 1000 && tf < 1.0f; ++steps) {
        // A copy, so looking ahead leaves the real position unmoved.
        float probe = tf;
        const glm::vec3 ahead = bend.Move(probe, direction, 0.1f, CurveClamping::Clamp);
        const float chord = glm::length(ahead - bend.Interpolate(tf));
        bend.Move(tf, direction, chord, CurveClamping::Clamp);
    }
    EXPECT_EQ(tf, 1.0f);
    // A chord can be shorter than 0.1 where the curve bends, so a few steps more than length / 0.1
    // are allowed.
    EXPECT_LT(steps, static_cast<int>(bend.Length() / 0.1f) + 20);
    // A distance short of the end by a rounding error must count as the end, or the TF could stay
    // just below 1.
    EXPECT_EQ(bend.DistanceToTF(bend.Length() * (1.0f - 1e-7f)), 1.0f);
}

TEST(CurveTest, RefreshFollowsChangedPointsAndSurvivesRepeatedPoints) {
    Curve curve({{0, 0, 0}, {4, 0, 0}}, false);
    EXPECT_NEAR(curve.Length(), 4.0f, kNear);
    // The repeated point makes a segment of no length. It still counts as a segment but adds
    // nothing to the total of 6.
    curve.SetPoints({{0, 0, 0}, {0, 0, 0}, {0, 0, 6}}, false);
    EXPECT_EQ(curve.Count(), 2);
    EXPECT_NEAR(curve.Length(), 6.0f, kNear);
    // Half-way along the second segment; a division by the first one's zero length would show here
    // as NaN.
    const glm::vec3 middle = curve.Interpolate(0.75f);
    EXPECT_FALSE(std::isnan(middle.x) || std::isnan(middle.z));

    Curve empty;
    EXPECT_FALSE(empty.IsSet());
    EXPECT_EQ(empty.Count(), 0);
    float tf = 0.5f;
    int direction = 1;
    // With no points to move along, the result is the origin, even though the clamping asks for a
    // loop.
    ExpectNear(empty.Move(tf, direction, 1.0f, CurveClamping::Loop), {0, 0, 0});
}

}  // namespace
}  // namespace Velmora::Platform
