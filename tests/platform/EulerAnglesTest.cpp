// Euler angles are turned into rotations and back every frame by spinning and swinging views, and
// the stored rotation is what the next frame starts from: the conversions must give the plain
// formulas' results bit for bit, signed zeros included, or play drifts from what it was.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/SameBits.h"
#include "platform/SceneObject.h"

namespace Velmora::Platform {
namespace {

glm::quat PlainQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 PlainEuler(const glm::quat& rotation) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    glm::vec3 radians;
    radians.x = std::asin(sinX);
    if (std::abs(sinX) < 0.9999f) {
        radians.y = std::atan2(m[2][0], m[2][2]);
        radians.z = std::atan2(m[0][1], m[1][1]);
    } else {
        radians.y = std::atan2(-m[0][2], m[0][0]);
        radians.z = 0.0f;
    }
    glm::vec3 degrees = glm::degrees(radians);
    for (int i = 0; i < 3; ++i) {
        degrees[i] = std::fmod(degrees[i] + 360.0f, 360.0f);
    }
    return degrees;
}

// Zeros of both signs, tiny values, the quarter turns and their neighbours, wrap-arounds.
const std::vector<float> kAngles = {0.0f,    -0.0f,  1e-30f,   -1e-30f, 1e-6f,   0.5f,   -0.5f,   30.0f,
                                    45.0f,   89.99f, 90.0f,    90.01f,  -90.0f,  135.0f, 179.99f, 180.0f,
                                    -180.0f, 270.0f, 359.999f, 360.0f,  -360.0f, 725.5f, 1e6f};

TEST(EulerAnglesTest, RoundTripsGiveThePlainFormulasBitForBit) {
    for (float x : kAngles) {
        for (float y : kAngles) {
            for (float z : kAngles) {
                const glm::vec3 angles(x, y, z);
                const glm::quat rotation = QuatFromEuler(angles);
                ASSERT_TRUE(SameBits(rotation, PlainQuat(angles))) << x << ", " << y << ", " << z;
                ASSERT_TRUE(SameBits(EulerFromQuat(rotation), PlainEuler(rotation)))
                    << x << ", " << y << ", " << z;
            }
        }
    }
}

TEST(EulerAnglesTest, RotationsWithZeroPartsOfEitherSignGiveThePlainAngles) {
    const std::vector<glm::quat> rotations = {
        glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
        glm::quat(1.0f, -0.0f, -0.0f, -0.0f),
        glm::quat(-1.0f, 0.0f, -0.0f, 0.0f),
        glm::quat(0.0f, 0.0f, 0.0f, 1.0f),
        glm::quat(-0.0f, 0.0f, 1.0f, -0.0f),
        glm::quat(0.0f, 1.0f, -0.0f, 0.0f),
        glm::quat(0.7071068f, 0.0f, 0.0f, -0.7071068f),
        glm::quat(0.7071068f, -0.7071068f, 0.0f, -0.0f),
        glm::quat(0.5f, 0.5f, 0.5f, 0.5f),
        glm::quat(0.5f, -0.5f, 0.5f, -0.5f),
    };
    for (const glm::quat& rotation : rotations) {
        EXPECT_TRUE(SameBits(EulerFromQuat(rotation), PlainEuler(rotation)))
            << rotation.w << " " << rotation.x << " " << rotation.y << " " << rotation.z;
    }
}

}  // namespace
}  // namespace Velmora::Platform
