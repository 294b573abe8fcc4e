/*
 * Checks that world-space transform values, and the version numbers that guard copies of them,
 * stay right when an ancestor moves, scales, turns or is replaced. Both tests build a short chain
 * of objects, read it once so that there is something to go stale, then change objects above and
 * compare versions and positions. Expected positions come from scaling a local offset by the
 * parent, then rotating it, then adding the parent's position.
 */
#include <cstdint>

#include <glm/glm.hpp>

#include "support/TestWorld.h"

namespace Velmora::Platform {
namespace {

class TransformTest : public Testing::TestWorld {};

// A parent changed twice before anything reads below it walks its subtree only once. A value kept
// with the version of the object it was read from, by any kind of read, must still be seen stale.
TEST_F(TransformTest, ChildrenFollowEveryChangeOfAParentWhetherOrNotTheyWereReadBetween) {
    enum class ReadBetween { Nothing, ChildPosition, GrandchildScale, GrandchildRotation, ParentPosition };
    for (const ReadBetween between :
         {ReadBetween::Nothing, ReadBetween::ChildPosition, ReadBetween::GrandchildScale,
          ReadBetween::GrandchildRotation, ReadBetween::ParentPosition}) {
        // Names the failing case by its enumerator value, since the five cases share the same
        // expectations.
        SCOPED_TRACE(static_cast<int>(between));
        SceneObject& root = Make("root");
        SceneObject& child = Make("child", &root);
        SceneObject& grandchild = Make("grandchild", &child);
        child.SetLocalPosition(glm::vec3(1.0f, 0.0f, 0.0f));
        grandchild.SetLocalPosition(glm::vec3(0.0f, 0.0f, 2.0f));
        EXPECT_EQ(grandchild.Position(), glm::vec3(1.0f, 0.0f, 2.0f));
        const std::uint32_t childBefore = child.TransformVersion();
        const std::uint32_t grandchildBefore = grandchild.TransformVersion();

        // First change. Whether it is followed by a read decides if the next change meets a
        // subtree that is still marked stale or one that has been brought up to date.
        root.SetLocalPosition(glm::vec3(10.0f, 0.0f, 0.0f));
        const SceneObject* read = nullptr;
        switch (between) {
            case ReadBetween::Nothing:
                break;
            case ReadBetween::ChildPosition:
                EXPECT_EQ(child.Position(), glm::vec3(11.0f, 0.0f, 0.0f));
                read = &child;
                break;
            case ReadBetween::GrandchildScale:
                EXPECT_EQ(grandchild.LossyScale(), glm::vec3(1.0f));
                read = &grandchild;
                break;
            case ReadBetween::GrandchildRotation:
                EXPECT_EQ(grandchild.Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
                read = &grandchild;
                break;
            case ReadBetween::ParentPosition:
                EXPECT_EQ(root.Position(), glm::vec3(10.0f, 0.0f, 0.0f));
                read = &root;
                break;
        }
        // Taken after the read, so it is the version a caller would have stored beside the value.
        // The later changes must move it on again.
        const std::uint32_t readVersion = read != nullptr ? read->TransformVersion() : 0;
        root.SetLocalScale(glm::vec3(2.0f));
        root.SetLocalEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));

        if (read != nullptr) {
            EXPECT_NE(read->TransformVersion(), readVersion);
        }
        EXPECT_NE(child.TransformVersion(), childBefore);
        EXPECT_NE(grandchild.TransformVersion(), grandchildBefore);
        // The child's offset (1, 0, 0) doubles to (2, 0, 0), the 90 degree yaw turns +X into -Z,
        // and the root adds 10 on X: (10, 0, -2).
        const glm::vec3 childNow = child.Position();
        EXPECT_NEAR(childNow.x, 10.0f, 1e-5f);
        EXPECT_NEAR(childNow.z, -2.0f, 1e-5f);
        // The grandchild lies at (1, 0, 2) below the root, doubled to (2, 0, 4) and turned to (4,
        // 0, -2), which gives (14, 0, -2).
        const glm::vec3 grandchildNow = grandchild.Position();
        EXPECT_NEAR(grandchildNow.x, 14.0f, 1e-5f);
        EXPECT_NEAR(grandchildNow.z, -2.0f, 1e-5f);
        EXPECT_EQ(grandchild.LossyScale(), glm::vec3(2.0f));
        EXPECT_NEAR(glm::dot(grandchild.Forward(), glm::vec3(1.0f, 0.0f, 0.0f)), 1.0f, 1e-6f);
    }
}

TEST_F(TransformTest, AChildMovedToAnotherParentAfterTheOldOneMovedIsPlacedUnderTheNewOne) {
    SceneObject& left = Make("left");
    SceneObject& right = Make("right");
    right.SetLocalPosition(glm::vec3(0.0f, 0.0f, 5.0f));
    SceneObject& child = Make("child", &left);
    SceneObject& look = Make("look", &child);
    look.SetLocalPosition(glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(look.Position(), glm::vec3(0.0f, 1.0f, 0.0f));
    const std::uint32_t lookBefore = look.TransformVersion();

    left.SetLocalPosition(glm::vec3(3.0f, 0.0f, 0.0f));
    // With false the child keeps its local position, so it lands on the new parent. Keeping the
    // world position would leave look at x = 3.
    child.SetParent(&right, false);
    left.SetLocalPosition(glm::vec3(-3.0f, 0.0f, 0.0f));

    EXPECT_NE(look.TransformVersion(), lookBefore);
    EXPECT_EQ(look.Position(), glm::vec3(0.0f, 1.0f, 5.0f));
    // look has just been read and is up to date, so this change has to reach it through the new
    // parent.
    right.SetLocalPosition(glm::vec3(0.0f, 0.0f, 6.0f));
    EXPECT_EQ(look.Position(), glm::vec3(0.0f, 1.0f, 6.0f));
}

}  // namespace
}  // namespace Velmora::Platform
