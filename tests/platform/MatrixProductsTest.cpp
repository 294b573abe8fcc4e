// The four-lane products stand in for glm's where positions are computed, so they must give
// glm's results bit for bit, signed zeros and all.
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/MatrixProducts.h"
#include "platform/SameBits.h"

namespace Velmora::Platform {
namespace {

glm::mat4 Random(std::mt19937& random, float scale) {
    std::uniform_real_distribution<float> value(-scale, scale);
    glm::mat4 m;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            m[c][r] = value(random);
        }
    }
    return m;
}

// Transforms as the engine makes them, and values where rounding and signs are easy to get wrong.
std::vector<glm::mat4> Cases() {
    std::vector<glm::mat4> cases = {
        glm::mat4(1.0f),
        glm::translate(glm::mat4(1.0f), {3.25f, -0.0f, 1e-3f}) *
            glm::mat4_cast(glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 3)))),
        glm::scale(glm::mat4(1.0f), {-1.0f, 0.5f, 3.0f}),
        glm::perspectiveLH_NO(glm::radians(60.0f), 0.5625f, 0.3f, 500.0f),
        glm::lookAtLH(glm::vec3(0, 20, -15), glm::vec3(0), glm::vec3(0, 1, 0)),
    };
    glm::mat4 zeros(0.0f);
    zeros[0][0] = -0.0f;
    zeros[2][1] = -0.0f;
    zeros[3][3] = 1.0f;
    cases.push_back(zeros);
    glm::mat4 extremes(1.0f);
    extremes[0][1] = std::numeric_limits<float>::denorm_min();
    extremes[1][2] = 1e30f;
    extremes[3][0] = -1e-30f;
    cases.push_back(extremes);
    std::mt19937 random(21);
    for (float scale : {1.0f, 1000.0f, 1e-3f}) {
        for (int i = 0; i < 20; ++i) {
            cases.push_back(Random(random, scale));
        }
    }
    return cases;
}

TEST(MatrixProductsTest, MatchGlmBitForBit) {
    const std::vector<glm::mat4> cases = Cases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        for (std::size_t j = 0; j < cases.size(); ++j) {
            const glm::mat4 expected = cases[i] * cases[j];
            EXPECT_TRUE(SameBits(Multiply(cases[i], cases[j]), expected)) << "matrices " << i << " x " << j;
            const glm::vec4 point = cases[j][3];
            EXPECT_TRUE(SameBits(Multiply(cases[i], point), cases[i] * point))
                << "matrix " << i << ", point " << j;
        }
    }
}

}  // namespace
}  // namespace Velmora::Platform
